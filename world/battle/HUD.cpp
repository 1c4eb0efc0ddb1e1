/*
 * Drives a floating number in the scene with values handed to it. Init stores the movement values
 * and picks one of the four child texts as _text, IsStart lets Update run, and Update then moves
 * and scales the object and calls Fade for the FadeOut flag. Fade needs a chosen text, so Init has
 * to come before a fading run.
 */
#include "world/battle/HUD.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

QvUIText* TextOf(const SceneObject& object) {
    return object.GetComponent<QvUIText>();
}

}  // namespace

ORVID_CLASS(HUD, "Morvane.HUD");

void HUD::Describe(Class<HUD>& type) {
    type.Base<Behaviour>().Method("Init", &HUD::Init).Method("IsStart", &HUD::IsStart);
}

void HUD::Init(float Speed, float Time, float DelayTime, int fontType, float FontSize, int HUDType) {
    speed = Speed;
    time = Time;
    delayTime = DelayTime;
    husType = HUDType;
    // The texts must be found before the table below copies their handles. An owner with fewer
    // than two children skips the search and keeps the handles it has.
    if (Owner().Children().size() > 1) FindTexts();
    const Handle<QvUIText> byFont[] = {hurtText, critText, healText, buffText};
    if (fontType >= 0 && fontType < static_cast<int>(std::size(byFont))) _text = byFont[fontType];
    curFontType = static_cast<FontType>(fontType);
    if (FontSize > 0) GetTransform().SetLocalScale({FontSize, FontSize, GetTransform().LocalScale().z});
}

void HUD::FindTexts() {
    for (SceneObject* child : Owner().Children()) {
        if (!child) continue;
        const std::string& name = child->Name();
        if (name == "TextHurt") {
            hurtText = TextOf(*child);
        } else if (name == "TextCrit") {
            critText = TextOf(*child);
        } else if (name == "TextHeal") {
            healText = TextOf(*child);
        } else if (name == "BuffText") {
            for (SceneObject* inner : child->Children()) {
                if (inner && inner->Name() == "PureText") buffText = TextOf(*inner);
            }
        }
    }
}

void HUD::Update() {
    if (!isStart) return;
    const float delta = Time::DeltaTime();
    GetTransform().Translate({0, speed * delta, 0});
    timer += delta;
    if (husType <= 0) return;
    Vector3 scale = GetTransform().LocalScale();
    if ((husType & Enlarge) && scale.x <= LargestScale) GetTransform().SetLocalScale(scale += Vector3(delta, delta, 0));
    // scale already holds any growth from the line above, so with both flags set a delta of 0.02
    // takes 1 to 1.02 and back to 1.
    if ((husType & Reduce) && scale.x >= 0) GetTransform().SetLocalScale(scale -= Vector3(delta, delta, 0));
    if (husType & FadeOut) Fade();
}

void HUD::Fade() {
    if (!_text)
        throw Error("The number \"{}\" has no text to fade: Init it with a font type from 0 to 3", Owner().Name());
    Color color = _text->GetColor();
    // timer counts the seconds since the start, so 0.25 gives an alpha of 0.75 and 1 gives 0.
    color.a = 1 - timer;
    _text->SetColor(color);
}

}  // namespace Morvane
