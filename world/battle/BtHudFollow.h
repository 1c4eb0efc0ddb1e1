// Keeps a UI element over a world object (follow type 1) or over a fixed world point (follow type 0). A fixed point is
// placed again only when the scene camera has left the position recorded by Init, or when asked to.
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"

namespace Morvane {

class BtHudFollow final : public Behaviour {
public:
    static constexpr int FollowPoint = 0, FollowObject = 1;

    static void Describe(Class<BtHudFollow>& type);

    // Records where the scene camera stands. A fixed point is not placed here.
    void Init(Camera* uiCamera, Camera* sceneCamera);
    void DoFollowTrans(Transform* followTrans, Vector3 followPos);
    void DoFollowPos(Vector3 followPos);
    // The element stays where it is.
    void ClearFollow();
    // Nothing without both cameras. bInit places a fixed point in any case.
    void UpdatePos(bool bInit);

    Handle<Camera> mUiCamera, mSceneCamera;
    // An offset from the object, or the fixed point.
    Vector3 mFollowPos;
    Vector3 mSceneCamerPos;
    int mFollowType = FollowPoint;
    Handle<Transform> mFollowTrans;

private:
    void OnEnable() override { UpdatePos(true); }
    void Start() override { UpdatePos(false); }
    // After the units and the camera have moved.
    void LateUpdate() override { UpdatePos(false); }
};

}  // namespace Morvane
