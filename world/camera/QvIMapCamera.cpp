/*
 * Each frame refreshes the shake offset and then runs the update that belongs to mState.
 * StartNormal and StartFollowState pass through BETWEEN_STATE, in which Update moves nothing,
 * until UpdateCamera has brought the camera to its goal, at once or by a tween, and ChangeState
 * takes up mNextState. A drag measures the velocity of the moves made from outside, and EndDrag
 * hands it to the glide, which returns to the normal state when the velocity has run out.
 */
#include "world/camera/QvIMapCamera.h"

#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Tween::Tweens;

constexpr float DefaultShakeDuration = 1;
// The share of a drag's speed that the smoothed velocity takes on in a second.
constexpr float DragResponse = 10;
constexpr float LeastGlideSpeed = 0.01f;
constexpr float FollowSnapDistance = 0.01f;

Vector2 RandomInUnitCircle() {
    const float angle = Random::Value() * 2 * Pi;
    // The square root spreads the points evenly over the disc; without it half of them would fall
    // within half the radius, which is only a quarter of the area.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Random::Value());
}

}  // namespace

ORVID_CLASS(QvIMapCamera, "Morvane.QvIMapCamera");

void QvIMapCamera::Describe(Class<QvIMapCamera>& type) {
    using Self = QvIMapCamera;
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mState", &Self::mState, Both)
        .Field("mNextState", &Self::mNextState, Both)
        .Field("mFollowTarget", &Self::mFollowTarget, Both)
        .Field("mFollowOffset", &Self::mFollowOffset, Both)
        .Field("mVelocity", &Self::mVelocity, Both)
        .Field("cameraTrans", &Self::cameraTrans, Both)
        .Field("mCamera", &Self::mCamera, Both)
        .Field("mShakePos", &Self::mShakePos, Both)
        .Field("mShakeTime", &Self::mShakeTime, Both)
        .Field("mShakeIntensityX", &Self::mShakeIntensityX, Both)
        .Field("mShakeIntensityY", &Self::mShakeIntensityY, Both)
        .Field("mShakeCount", &Self::mShakeCount, Both)
        .Field("mShakeDuration", &Self::mShakeDuration, Both)
        .Field("isShake", &Self::isShake, Both)
        .Field("isPosDirty", &Self::isPosDirty, Both)
        .Field("mRangeMin", &Self::mRangeMin, Both)
        .Field("mRangeMax", &Self::mRangeMax, Both)
        .Field("mSmoothTime", &Self::mSmoothTime, Both)
        .Field("mSmoothRatio", &Self::mSmoothRatio, Both)
        .Method("DoInit", &Self::DoInit)
        .Method("UpdateCamera", &Self::UpdateCamera)
        .Method("ResetCameraPos", &Self::ResetCameraPos)
        .Method("SetCameraPos", &Self::SetCameraPos)
        .Method("GetCameraPos", &Self::GetCameraPos)
        .Method("SetPosDirty", &Self::SetPosDirty)
        .Method("UpdateShake", &Self::UpdateShake)
        .Method("StartShake", &Self::StartShake)
        .Method("StartFollowState", &Self::StartFollowState)
        .Method("StartNormal", &Self::StartNormal)
        .Method("StartDrag", &Self::StartDrag)
        .Method("EndDrag", &Self::EndDrag)
        .Method("NomalUpdate", &Self::NomalUpdate)
        .Method("ChangeCameraPos", &Self::ChangeCameraPos)
        .Method("SetRange", &Self::SetRange);
}

// With `from` 0, `point` 5 and `range` 2 the destination is 3, and a frame of 0.02 seconds at a
// `smooth` of 5 covers a tenth of the way, to 0.3. The negated comparison also returns nothing for
// a coordinate that is not a number.
std::optional<float> QvIMapCamera::DeadZoneStep(float from, float point, float range, float smooth, Vector2 bounds) {
    if (!(std::abs(from - point) > range)) return std::nullopt;
    const float destination = Clamp(from > point ? point + range : point - range, bounds.x, bounds.y);
    if (std::abs(from - destination) < FollowSnapDistance) return destination;
    return Lerp(from, destination, Time::DeltaTime() * smooth);
}

void QvIMapCamera::DoInit() {
    mCamera = Camera::Main();
    cameraTrans = mCamera ? &mCamera->GetTransform() : nullptr;
}

void QvIMapCamera::Update() {
    // The shake comes first so that the state's update places the camera with this frame's offset.
    UpdateShake();
    if (!cameraTrans) return;
    switch (mState) {
        case NORAML_STATE: return NomalUpdate();
        case DRAG_STATE: return DragUpdate();
        case FOLLOW_STATE: return FollowUpdate();
        case INERTIA_STATE: return InertiaUpdate();
        default: return;
    }
}

// A pass cut short here is completed by OnEnable: the animation time is already used up, so
// UpdateCamera jumps to the goal and enters the next state.
void QvIMapCamera::OnDisable() {
    StopShake();
    Tweens::Kill(moveTween);
}

void QvIMapCamera::UpdateCamera() {
    if (!cameraTrans) return;
    isPosDirty = false;
    // An earlier tween would go on writing the same transform.
    Tweens::Kill(moveTween);
    if (!(moveAniTime > 0)) {
        ChangeCameraPos(cameraPos);
        return ChangeState();
    }
    // The tween aims at the unclamped point; only its end is clamped.
    moveTween = Tweens::Move(*cameraTrans, cameraPos + mShakePos, std::exchange(moveAniTime, 0));
    // The tween can outlive this component or the camera, so the callback holds a handle and
    // checks both.
    moveTween->OnComplete([self = Handle<QvIMapCamera>(this)] {
        if (!self || !self->cameraTrans) return;
        self->ChangeCameraPos(self->cameraTrans->Position());
        self->ChangeState();
    });
}

// The request is stored unclamped: with a range of -5 to 5, asking for 8 shows the camera at 5
// while GetCameraPos returns 8.
void QvIMapCamera::ChangeCameraPos(Vector3 pos) {
    cameraPos = pos;
    if (cameraTrans) cameraTrans->SetPosition(GetGeneralPos(pos) + mShakePos);
}

void QvIMapCamera::SetCameraPos(Vector3 pos, float aniTime) {
    cameraPos = pos;
    moveAniTime = aniTime;
    UpdateCamera();
}

void QvIMapCamera::ResetCameraPos() {
    cameraPos = {};
    UpdateCamera();
}

void QvIMapCamera::NomalUpdate() {
    if (isPosDirty) UpdateCamera();
}

void QvIMapCamera::SetRange(Vector2 min, Vector2 max) {
    mRangeMin = min;
    mRangeMax = max;
}

Vector3 QvIMapCamera::GetGeneralPos(Vector3 pos) const {
    return {Clamp(pos.x, mRangeMin.x, mRangeMax.x), Clamp(pos.y, mRangeMin.y, mRangeMax.y), pos.z};
}

void QvIMapCamera::StartShake(float duration, float shakeIntensityX, float shakeIntensityY, float shakeCount) {
    mShakeDuration = duration > 0 ? duration : DefaultShakeDuration;
    mShakeIntensityX = shakeIntensityX;
    mShakeIntensityY = shakeIntensityY;
    mShakeCount = shakeCount;
    mShakeTime = 0;
    mShakePos = {};
    isShake = true;
}

void QvIMapCamera::UpdateShake() {
    if (!isShake) return;
    // Set before the end test, so that the normal state places the camera once more, without an
    // offset, after the shake has stopped.
    isPosDirty = true;
    if (mShakeTime >= mShakeDuration) return StopShake();
    mShakeTime += Time::DeltaTime();
    // The strength falls linearly: 0.25 seconds into a shake of one second it is 0.75. The cap
    // keeps a long last frame from making it negative.
    const float strength = 1 - std::min(mShakeTime / mShakeDuration, 1.0f);
    mShakePos = Vector3(Vector2::Scale(RandomInUnitCircle(), {mShakeIntensityX, mShakeIntensityY}) * strength);
}

void QvIMapCamera::StopShake() {
    isShake = false;
    mShakePos = {};
}

void QvIMapCamera::StartNormal(Vector3 pos, float changeTime) {
    PassTo(NORAML_STATE, pos, changeTime);
}

void QvIMapCamera::StartFollowState(Transform& target, Vector3 offset, float changeTime) {
    mFollowTarget = target;
    mFollowOffset = offset;
    PassTo(FOLLOW_STATE, target.Position(), changeTime);
}

void QvIMapCamera::PassTo(int state, Vector3 pos, float changeTime) {
    // Both states must be set before SetCameraPos, because without a change time that call already
    // enters the next state.
    mState = BETWEEN_STATE;
    mNextState = state;
    SetCameraPos(GetGeneralPos(pos), changeTime);
}

void QvIMapCamera::ChangeState() {
    // Taking the state out makes the change happen once. With none pending, a plain SetCameraPos
    // during a follow leaves the follow running.
    if (mNextState >= 0) mState = std::exchange(mNextState, NoState);
}

void QvIMapCamera::StartDrag() {
    if (mState == DRAG_STATE) return;
    mRecPosition = cameraTrans->Position();
    mState = DRAG_STATE;
    // An animation that ends during the drag then finds no state to switch to.
    mNextState = NoState;
}

void QvIMapCamera::EndDrag() {
    if (mState != DRAG_STATE) return;
    mState = INERTIA_STATE;
    mNextState = NORAML_STATE;
}

void QvIMapCamera::FollowUpdate() {
    // A lost target leaves the camera where it is, still in the follow state.
    if (mFollowTarget) ChangeCameraPos(mFollowTarget->Position());
}

void QvIMapCamera::DragUpdate() {
    // Unscaled time keeps the measured speed independent of slowed or stopped game time.
    const float seconds = Time::UnscaledDeltaTime();
    if (seconds <= 0) return;
    const Vector3 position = cameraTrans->Position();
    // Smoothing evens out jerky moves: 0.1 units in 0.02 seconds is a speed of 5, weighted 0.2, so
    // the velocity goes from 0 to 1 and then to 1.8.
    mVelocity = Lerp(mVelocity, (position - mRecPosition) / seconds, seconds * DragResponse);
    mRecPosition = position;
    // Aimed on every sample, so that the glide has its goal ready when the drag ends.
    AimGlide(position);
}

void QvIMapCamera::InertiaUpdate() {
    Vector3 position = cameraTrans->Position();
    for (const int axis : {0, 1}) {
        float& velocity = mVelocity[axis];
        if (velocity == 0) continue;
        // SmoothDamp also lowers the velocity through the reference, and that is what brings the
        // glide to its end.
        position[axis] =
            SmoothDamp(position[axis], mTargetPos[axis], velocity, mSmoothTime, Infinity, Time::DeltaTime());
        if (std::abs(velocity) < LeastGlideSpeed) velocity = 0;
    }
    ChangeCameraPos(position);
    // The goal is set anew from the slower velocity, so it draws closer as the glide fades and
    // stays inside the range.
    AimGlide(position);
    // The loop damps only x and y; a z velocity left from the drag would keep the comparison from
    // ever holding.
    mVelocity.z = 0;
    if (mVelocity == Vector3()) ChangeState();
}

void QvIMapCamera::AimGlide(Vector3 from) {
    mTargetPos = GetGeneralPos(from + mVelocity * mSmoothRatio);
}

}  // namespace Morvane
