// A unit's health bar, kept over the unit. The top bar (red, or green for bar type 0) drops at once and the "Down" bar
// behind it catches up over 1/tween_speed seconds. Optional blue and green extra bars jump to their rates.
//
// The bar's template holds "Blood1/HP/Down", "Blood1/HP/UpRed" and "Blood1/HP/UpGreen", each with a slider; an extra
// bar's root holds "BlueBg/BlueSlider" or "GreenBg/GreenSlider".
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"
#include "platform/ui/controls/Slider.h"

namespace Morvane {

class BloodAnimation final : public Behaviour {
public:
    static void Describe(Class<BloodAnimation>& type);

    // Takes the sliders, shows the top bar of the type and places the bar. Throws when the template lacks a child.
    void Init(int barType, Transform* hero, Camera* uiCamera, Camera* sceneCamera, Vector3 deviationPos);
    // Nothing without a root.
    void InitBlueBloodStick(Transform* root);
    void InitGreenBloodStick(Transform* root);
    // Nothing without a unit or a camera.
    void ChangeTrans();
    void ClearBlood();
    // Sets all three bars at once, ending a catch-up.
    void SetBloodRate(float rate);
    // Throws before Init, which gives the bar its "Down" slider.
    void UpdateBloodRate(float rate);
    void UpdateBlueBloodRate(float rate);
    void UpdateGreenBloodRate(float rate);

    Handle<Transform> mHeroTrans;
    Vector3 mDeviationPos;
    Handle<Camera> mUICamera, mSceneCamera;
    float tween_speed = 3;

private:
    // One bar's catch-up toward its rate, from 0 to 1 of the way.
    struct CatchUp {
        float nowRate = 1, startRate = 0, endRate = 0, lastRate = 1;
        bool isActive = false;
        float progress = 0;

        void Begin(float from, float to);
        // The bar's value this frame.
        float Step(float speed);
    };
    struct ExtraBar {
        Handle<Transform> background, sliderObject;
        Handle<UI::Slider> slider;
        CatchUp catchUp;
    };

    void Start() override { ChangeTrans(); }
    void OnEnable() override { ChangeTrans(); }
    // After the units and the camera have moved.
    void LateUpdate() override;
    void InitExtraBar(ExtraBar& bar, Transform* root, std::string_view background, std::string_view slider);
    void UpdateExtraBar(ExtraBar& bar, float rate);

    Handle<UI::Slider> mUpGreenSlider, mUpRedSlider, mDownSlider;
    Handle<Transform> mBloodUpGreenTrans, mBloodUpRedTrans, mBloodDownTrans;
    CatchUp main;
    int mBarType = 0;
    ExtraBar blue, green;
};

}  // namespace Morvane
