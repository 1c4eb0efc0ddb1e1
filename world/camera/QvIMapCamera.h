// The base of the map cameras. It keeps a requested position, and places the main camera there, clamped into a
// rectangle and shaken. It can follow an object, and turns a drag that the scripts perform into a glide.
#pragma once

#include <optional>

#include "core/Platform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Animation.h"

namespace Morvane {

class QvIMapCamera : public Behaviour {
public:
    static constexpr int NORAML_STATE = 0, DRAG_STATE = 1, FOLLOW_STATE = 2, BETWEEN_STATE = 3, INERTIA_STATE = 4;
    static constexpr int NoState = -1;

    static void Describe(Class<QvIMapCamera>& type);

    // Takes the main camera.
    void DoInit();
    // Brings the camera to the requested position, over the pending animation time, and then enters the next state.
    void UpdateCamera();
    // Places the camera at once, and leaves the state and a running animation alone.
    void ChangeCameraPos(Vector3 pos);
    void SetCameraPos(Vector3 pos, float aniTime);
    void ResetCameraPos();
    Vector3 GetCameraPos() const { return cameraPos; }
    void SetPosDirty(bool bDirty) { isPosDirty = bDirty; }
    void NomalUpdate();

    void SetRange(Vector2 min, Vector2 max);
    // Clamped into the range.
    Vector3 GetGeneralPos(Vector3 pos) const;

    // For one second when the duration is not above 0.
    void StartShake(float duration, float shakeIntensityX, float shakeIntensityY, float shakeCount);
    void UpdateShake();

    void StartNormal(Vector3 pos, float changeTime);
    // The offset is only kept: the camera goes to the target's own position, z included.
    void StartFollowState(Transform& target, Vector3 offset, float changeTime);
    // Between these two the scripts move the camera with ChangeCameraPos.
    void StartDrag();
    void EndDrag();

    int mState = NORAML_STATE, mNextState = NoState;
    Handle<Transform> mFollowTarget;
    Vector3 mFollowOffset;
    Vector3 mVelocity;
    Handle<Transform> cameraTrans;
    Handle<Camera> mCamera;

    Vector3 mShakePos;
    float mShakeTime = 0, mShakeIntensityX = 0, mShakeIntensityY = 0, mShakeCount = 0, mShakeDuration = 0;
    bool isShake = false;
    bool isPosDirty = false;

    Vector2 mRangeMin = Vector2::One() * std::numeric_limits<float>::lowest();
    Vector2 mRangeMax = Vector2::One() * std::numeric_limits<float>::max();
    float mSmoothTime = 2;
    float mSmoothRatio = 0.2f;  // The glide aims this many seconds of its velocity ahead.

protected:
    // One axis of a follow with a dead zone: nothing while `point` lies within `range` of `from`; otherwise a step
    // toward the zone's near edge clamped into `bounds` (minimum, maximum), landing on it when close.
    static std::optional<float> DeadZoneStep(float from, float point, float range, float smooth, Vector2 bounds);

    void Awake() override { DoInit(); }
    void OnEnable() override { UpdateCamera(); }
    void Start() override { UpdateCamera(); }
    void Update() override;
    void OnDisable() override;

    // Before clamping and shaking.
    Vector3 cameraPos;

private:
    void PassTo(int state, Vector3 pos, float changeTime);
    void ChangeState();
    void StopShake();
    void FollowUpdate();
    void DragUpdate();
    void InertiaUpdate();
    void AimGlide(Vector3 from);

    Vector3 mTargetPos;
    Vector3 mRecPosition;  // At the last sample of a drag.
    float moveAniTime = 0;
    Ref<Tween::Animation> moveTween;
};

}  // namespace Morvane
