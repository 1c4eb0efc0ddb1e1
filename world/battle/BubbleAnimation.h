// A speech bubble kept over its unit and, unless told otherwise, inside the window. Where the window pushes the bubble
// aside, its pointer ("angleRoot/angle") slides the other way, so that it still points at the unit.
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Rect.h"

namespace Morvane {

class BubbleAnimation final : public Behaviour {
public:
    static void Describe(Class<BubbleAnimation>& type);

    // Sets the bubble up and places it. Throws when the bubble has no pointer.
    void Init(Transform* heroTran, Camera* uiCamera, Camera* sceneCamera, Vector3 offset);
    // Nothing without a unit or a camera.
    void UpdatePos();

    Handle<Transform> mHeroTran;
    Handle<Camera> mUiCamera, mSceneCamera;
    Vector3 mOffset;
    Handle<Transform> mAngle;
    Vector3 mAngleDefaultPos;
    Handle<UI::Rect> mRectTran;
    // The pointer's x stays within these, in the bubble's units.
    float mAngleMax = 224;
    float mAngleMin = 14;
    bool mWithinWin = true;

private:
    // Pixels kept clear between the bubble and the window's edge.
    static constexpr float Margin = 20;
    // From the pointer's pivot to its tip.
    static constexpr float PointerInset = 15;

    void Start() override;
    void OnEnable() override { UpdatePos(); }
    // After the units and the camera have moved.
    void LateUpdate() override { UpdatePos(); }
    void SetUp();
    UI::Rect& OwnRect();
    Vector3 WithinWindow(Vector3 screenPoint, Vector2 size) const;

    float mAngleHeight = 0;
    Vector3 mPrePrefabPos;
    Handle<UI::Rect> mCacheRect;
};

}  // namespace Morvane
