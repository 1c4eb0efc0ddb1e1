// Drives the orthographic camera of a flat scene that is larger than the screen: fits it to the screen, lets one finger
// drag it within an elastic border, and offers the scripts moves, zooms and locks.
//
// A range is a vector of its minimum and its maximum, in world units.
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Animation.h"

namespace Morvane {

class QvI2DCameraController final : public Behaviour {
public:
    enum class QvI2DCameraScaleMode { None, Width, Height, AutoLarge, AutoSmall };
    enum class QvI2DCameraControllerMoveType { Both, X, Y };
    using Action = Callback<void()>;
    using PositionCall = Callback<void(Vector3)>;

    static void Describe(Class<QvI2DCameraController>& type);
    static bool IsValueOutRange(float value, Vector2 range) { return value > range.y || value < range.x; }

    // Fits the camera and works out the ranges. It runs on waking, and again when a script has changed the fields.
    void InitCamera();
    // Offsets add up, but InitCamera applies only the last.
    void AddMoveRangeX(Vector2 offset, bool bAdjustPos);

    Camera* Cam() const { return mCamera.Get(); }
    Vector3 CameraPos() const { return mCameraPos; }
    bool IsTouchMoving() const { return mIsTouchMoving; }
    bool IsInertiaMoving() const { return mIsInertiaMoving; }
    float GetOrthographicScale() const { return mCamera->orthographicSize / mDesignOrthographic; }
    float GetOrthographicLess() const { return mCamera->orthographicSize - mDesignOrthographic; }

    // On unscaled time. Nothing but another MoveTo ends a forbidden move early. A move that is ended never completes.
    void MoveTo(Vector3 pos, float duration, PositionCall func, bool isForbidden);
    // A move that no lock pauses.
    void MoveToStatic(Vector3 pos, float duration, Action call);
    // Jumps, and calls the function after the duration.
    void StopTo(Vector3 pos, float duration, Action func);
    // A scale of 1 is the size that InitCamera chose. The ranges stay as they are.
    void ScaleTo(float scale, float duration, Action call);

    // The listener hears the presses made while the camera is locked, but not under the static lock.
    void ListenLockMove(bool bListen, PositionCall listenCall, bool killLockMove);
    void LockMove(bool bLock);
    // Pauses a running MoveTo too.
    void LockMoveStatic(bool bLock);
    void LockTouch();
    void UnLockTouch();
    void ClearLockTouch();
    void EnableTouchMove(bool bEnable);

    Handle<Camera> SceneCamera;
    QvI2DCameraScaleMode designType = QvI2DCameraScaleMode::None;
    int designWidth = 640, designHeight = 1136;
    int mapWidth = 1666, mapHeight = 1400;
    float pixelsUnit = 0.01f;
    Vector3 mInitPos;

    bool touchMove = false;
    // Objects with a solid 2D collider count as the world, not as UI.
    bool touchColliderNotUI = true;
    QvI2DCameraControllerMoveType touchMoveType = QvI2DCameraControllerMoveType::Both;
    float touchMoveRate = 1;
    bool touchInertiaDrag = false;  // Damps drags within the elastic border.
    float touchInertiaTime = 1;
    float touchInertiaValue = 10;  // A flick's distance as a multiple of the last step.
    Vector2 reboundOffset;         // The width of the elastic border.
    float reboundBlock = 1;
    float reboundSpeed = 1;

    // Kept for the scripts.
    float LineK = 0, LineB = 0;

private:
    enum class ClampForm { Plain, Inertia };

    void Awake() override { InitCamera(); }
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    void FitToScreen();
    Vector2 RangeAround(int mapPixels, float viewPixels) const;
    Vector3 AdjustPosition(Vector3 position, ClampForm form) const;
    void PlaceCamera(Vector3 position);
    Ref<Tween::Animation> TweenCamera(Vector3 to, float duration);

    void StartMove(Ref<Tween::Animation>& slot, Vector3 pos, float duration, Action whenEnd);
    void KillMoves();

    bool IsPointerOverUIObject() const;
    void OnTouchBegan();
    void OnTouchMove();
    void OnTouchEnd();
    Vector3 WorldDelta(Vector3 pointer) const;
    Vector3 AdjustMove(Vector3 position, Vector3 offset) const;
    void StartFlick(Vector3 delta);
    void OnInertiaEnd();
    void KillInertia();
    void CancelTouchMove();
    void StopTouchMove();
    void ReleaseTouchLock();

    Handle<Camera> mCamera;
    Handle<Transform> mLocalTransform;
    float mDesignOrthographic = 3.2f, mOriginOrthographic = 3.2f;
    // For x and for y. An axis has room when the maximum of its move range is above 0.
    std::array<Vector2, 2> mMoveRange, mReboundRange;
    Vector2 mMoveRangeOffsetX;
    Vector3 mCameraPos;

    Vector3 mTouchPrevPos;
    bool mIsTouchBegan = false, mIsTouchMoving = false, mIsInertiaMoving = false;
    Ref<Tween::Animation> mInertiaTweener;

    bool mIsLockTouch = false, mIsLockMove = false, mIsLockMoveStatic = false, mIsLockTouchListen = false;
    int64_t mLockTouchCount = 0;
    PositionCall mTouchListenCall;

    bool mIsForbidden = false;
    Ref<Tween::Animation> mMoveToTweener, mMoveToStaticTweener, mStopToSequence, mScaleToTweener;
};

}  // namespace Morvane
