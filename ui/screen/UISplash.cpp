/*
 * Loads the splash template, puts a copy under the touch canvas, sets its picture pulsing and then
 * tracks whether the copy is shown, hidden or closed. Scripts reach the one shared object through
 * Instance. Open runs Place before StartPulse, which looks up its parts on the copy that Place
 * made. Show and Hide each act only from the opposite state, and after Close neither does anything
 * until Open has run again.
 */
#include "ui/screen/UISplash.h"

#include "platform/assets/Resources.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace Morvane {
namespace {

constexpr std::string_view TemplateName = "UI/UISplash";
constexpr std::string_view CanvasPath = "LumoGame/RootUI/UICanvas/UITouch";
constexpr std::string_view PulsingElement = "mCheBg";
constexpr float SecondsUntilDestroyed = 0.5f;

}  // namespace

ORVID_CLASS(UISplash, "Morvane.UISplash");

void UISplash::Describe(Class<UISplash>& type) {
    // The setter ignores what a script assigns, so the instance cannot be replaced through this
    // property.
    type.Constructor<>()
        .StaticProperty("Instance", &Instance, [](UISplash*) {})
        .Method("Open", &UISplash::Open)
        .Method("Show", &UISplash::Show)
        .Method("Hide", &UISplash::Hide)
        .Method("Close", &UISplash::Close);
}

Ref<UISplash> UISplash::Instance() {
    Ref<UISplash>& instance = Global<Ref<UISplash>>();
    if (!instance) instance = New<UISplash>();
    return instance;
}

void UISplash::Open(const Callback<void()>& execOK) {
    const Ref<SceneObject> original = Resources::Load<SceneObject>(TemplateName);
    if (!original) return;
    Place(*original);
    StartPulse();
    status = Shown;
    execOK();
}

void UISplash::Place(SceneObject& original) {
    const SceneObject* canvas = SceneObject::Find(CanvasPath);
    if (!canvas) throw Error("the splash needs a canvas at \"{}\"", CanvasPath);
    gameObject = Object::Instantiate(original, &canvas->GetTransform());
    gameObject->SetName(original.Name());

    UI::Rect& rect = Require(gameObject->GetComponent<UI::Rect>());
    rect.SetLocalPosition({});
    rect.SetLocalScale(Vector3::One());
    rect.SetPivot({0.5f, 0.5f});
    // With both offsets at zero the rectangle's corners lie on its anchors, whatever offsets the
    // template had.
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
}

void UISplash::StartPulse() {
    mPrefabVar = gameObject->GetComponent<QvUIElementRoot>();
    if (!mPrefabVar) throw Error("the splash has no QvUIElementRoot");
    for (const Ref<QvUIVarData>& variable : mPrefabVar->varDatas) {
        // Without a matching entry the splash still opens, only without a pulse. An entry that has
        // no name never matches.
        if (variable->name != PulsingElement) continue;
        sliderImg = dynamic_cast<UI::Image*>(variable->ObjValue());
        mSplashAni = sliderImg ? sliderImg->GetComponent<UISplashAni>() : nullptr;
        if (!mSplashAni) throw Error("the splash's \"{}\" must be an image with a UISplashAni", PulsingElement);
        mSplashAni->StartAni();
    }
}

void UISplash::Show() {
    if (status != Hidden) return;
    gameObject->SetActive(true);
    status = Shown;
}

void UISplash::Hide() {
    if (status != Shown) return;
    status = Hidden;
    gameObject->SetActive(false);
}

void UISplash::Close() {
    // Takes the splash off the screen at once, as the object itself lives on for another half
    // second.
    Hide();
    status = Closed;
    Object::Destroy(gameObject.Get(), SecondsUntilDestroyed);
}

}  // namespace Morvane
