/*
 * Drives the sliders of a health bar and places the bar over its unit each frame. Init comes
 * first, as it finds the sliders and supplies the unit and cameras. A rate given to
 * UpdateBloodRate goes straight to the top sliders and begins a CatchUp, which LateUpdate then
 * steps to move the "Down" slider. Blue and green bars are optional, get their sliders from their
 * own roots and share one code path.
 */
#include "world/battle/BloodAnimation.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "world/battle/OverWorldPoint.h"

namespace Morvane {
namespace {

using Self = BloodAnimation;

constexpr int GreenTopBar = 0;

// Fails with the names of the bar and the path, so callers can use the result as a reference
// without a null check.
Transform& ChildOf(const Transform& parent, std::string_view path) {
    Transform* found = parent.Find(path);
    if (!found) throw Error("The bar \"{}\" has no child \"{}\"", parent.Owner().Name(), path);
    return *found;
}

void SetIfThere(const Handle<UI::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace

ORVID_CLASS(BloodAnimation, "Morvane.BloodAnimation");

void BloodAnimation::Describe(Class<BloodAnimation>& type) {
    type.Base<Behaviour>()
        .Field("mHeroTrans", &Self::mHeroTrans, Stored | Scripted)
        .Field("mDeviationPos", &Self::mDeviationPos, Stored)
        .Field("mUICamera", &Self::mUICamera, Stored)
        .Field("mSceneCamera", &Self::mSceneCamera, Stored)
        .Field("tween_speed", &Self::tween_speed, Stored | Scripted)
        .Method("Init", &Self::Init)
        .Method("InitBlueBloodStick", &Self::InitBlueBloodStick)
        .Method("InitGreenBloodStick", &Self::InitGreenBloodStick)
        .Method("ChangeTrans", &Self::ChangeTrans)
        .Method("ClearBlood", &Self::ClearBlood)
        .Method("SetBloodRate", &Self::SetBloodRate)
        .Method("UpdateBloodRate", &Self::UpdateBloodRate)
        .Method("UpdateBlueBloodRate", &Self::UpdateBlueBloodRate)
        .Method("UpdateGreenBloodRate", &Self::UpdateGreenBloodRate);
}

void BloodAnimation::Init(int barType, Transform* hero, Camera* uiCamera, Camera* sceneCamera, Vector3 deviationPos) {
    const Transform& bars = ChildOf(GetTransform(), "Blood1/HP");
    // All three children are found before a member changes, so a throw leaves the bar as it was.
    // The local green hides the extra bar of the same name for the rest of this method.
    Transform &down = ChildOf(bars, "Down"), &red = ChildOf(bars, "UpRed"), &green = ChildOf(bars, "UpGreen");
    mBarType = barType;
    mHeroTrans = hero;
    mUICamera = uiCamera;
    mSceneCamera = sceneCamera;
    mDeviationPos = deviationPos;
    mBloodDownTrans = &down;
    mBloodUpRedTrans = &red;
    mBloodUpGreenTrans = &green;
    mDownSlider = down.GetComponent<UI::Slider>();
    mUpRedSlider = red.GetComponent<UI::Slider>();
    mUpGreenSlider = green.GetComponent<UI::Slider>();
    green.Owner().SetActive(barType == GreenTopBar);
    red.Owner().SetActive(barType != GreenTopBar);
    ChangeTrans();
}

void BloodAnimation::InitBlueBloodStick(Transform* root) {
    InitExtraBar(blue, root, "BlueBg", "BlueSlider");
}

void BloodAnimation::InitGreenBloodStick(Transform* root) {
    InitExtraBar(green, root, "GreenBg", "GreenSlider");
}

// Both children are found before the bar is changed, so a template that lacks one leaves the extra
// bar as it was.
void BloodAnimation::InitExtraBar(ExtraBar& bar, Transform* root, std::string_view background,
                                  std::string_view slider) {
    if (!root) return;
    Transform& backgroundObject = ChildOf(*root, background);
    Transform& sliderObject = ChildOf(backgroundObject, slider);
    bar.background = &backgroundObject;
    bar.sliderObject = &sliderObject;
    bar.slider = sliderObject.GetComponent<UI::Slider>();
    backgroundObject.Owner().SetActive(true);
}

// Only x and y count: a unit at (2, 5, 7) with a deviation of (0, 1.5, 3) gives the point (2, 6.5,
// 0).
void BloodAnimation::ChangeTrans() {
    if (!mHeroTrans || !mUICamera || !mSceneCamera) return;
    const Vector3 hero = mHeroTrans->Position();
    const Vector3 point(hero.x + mDeviationPos.x, hero.y + mDeviationPos.y, 0);
    GetTransform().SetPosition(OverWorldPoint(*mSceneCamera, *mUICamera, point));
}

// Without its unit the bar stays where it was last placed, because ChangeTrans returns early. A
// "Down" slider caught in mid catch-up stops at its present value.
void BloodAnimation::ClearBlood() {
    mHeroTrans = nullptr;
    main.isActive = false;
}

void BloodAnimation::SetBloodRate(float rate) {
    rate = Clamp01(rate);
    SetIfThere(mUpRedSlider, rate);
    SetIfThere(mUpGreenSlider, rate);
    SetIfThere(mDownSlider, rate);
    // A catch-up left running would put its old end back on the next frame.
    main.isActive = false;
}

void BloodAnimation::UpdateBloodRate(float rate) {
    if (!mDownSlider) throw Error("The bar \"{}\" has no \"Down\" slider: Init it first", Owner().Name());
    rate = Clamp01(rate);
    main.nowRate = rate;
    if (mUpRedSlider && mUpGreenSlider) {
        mUpRedSlider->SetValue(rate);
        mUpGreenSlider->SetValue(rate);
    }
    main.Begin(mDownSlider->GetValue(), rate);
}

void BloodAnimation::UpdateBlueBloodRate(float rate) {
    UpdateExtraBar(blue, rate);
}

void BloodAnimation::UpdateGreenBloodRate(float rate) {
    UpdateExtraBar(green, rate);
}

// Until the bar has been given its root there is no slider, and the rate is merely recorded.
void BloodAnimation::UpdateExtraBar(ExtraBar& bar, float rate) {
    rate = Clamp01(rate);
    bar.catchUp.nowRate = rate;
    if (!bar.slider) return;
    // The slider is already at the rate, so its catch-up holds it there: an extra bar jumps.
    bar.slider->SetValue(rate);
    bar.catchUp.Begin(bar.slider->GetValue(), rate);
}

void BloodAnimation::CatchUp::Begin(float from, float to) {
    startRate = from;
    endRate = to;
    progress = 0;
    isActive = true;
}

// Progress is a share of the way, so a long drop takes as long as a short one. The cap at 1 keeps
// a slow frame from overshooting the end, and the floor at 0 holds the start value under a
// negative speed.
float BloodAnimation::CatchUp::Step(float speed) {
    progress = std::min(progress + speed * Time::DeltaTime(), 1.0f);
    return lastRate = startRate + (endRate - startRate) * std::max(progress, 0.0f);
}

// Step does not clear isActive, so after UpdateBloodRate the first branch is taken until
// SetBloodRate or ClearBlood ends it. The extra bars lose nothing by waiting, since UpdateExtraBar
// has already set their sliders.
void BloodAnimation::LateUpdate() {
    // One catch-up a frame, the main one first. A finished one goes on holding its end.
    if (main.isActive) {
        SetIfThere(mDownSlider, main.Step(tween_speed));
    } else if (blue.catchUp.isActive) {
        SetIfThere(blue.slider, blue.catchUp.Step(tween_speed));
    } else if (green.catchUp.isActive) {
        SetIfThere(green.slider, green.catchUp.Step(tween_speed));
    }
    ChangeTrans();
}

}  // namespace Morvane
