// Dragging, the flick and the spring-back after it, and the locks that keep the pointer out.
#include "world/camera/QvI2DCameraController.h"
#include "platform/device/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/events/EventSystem.h"

namespace Morvane {
namespace {

using Tween::Tweens;

// The pointer is the first finger, or else the mouse with its left button.
Vector3 PointerPosition() {
    return Vector3(Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition());
}

// Gives the mouse the phases of a finger. The press is tested before the held button, since both
// are true in the frame of the press. A held mouse reports Moved even when it rests, so
// OnTouchMove compares positions itself.
TouchPhase PointerPhase() {
    if (Input::TouchCount() > 0) return Input::GetTouch(0).phase;
    if (Input::GetMouseButtonDown(MouseButton::Left)) return TouchPhase::Began;
    if (Input::GetMouseButton(MouseButton::Left)) return TouchPhase::Moved;
    return Input::GetMouseButtonUp(MouseButton::Left) ? TouchPhase::Ended : TouchPhase::Stationary;
}

bool IsSolid(const SceneObject& object) {
    const Collider2D* collider = object.GetComponent<Collider2D>();
    return collider && !collider->isTrigger;
}

}  // namespace

void QvI2DCameraController::Update() {
    const TouchPhase phase = PointerPhase();
    // Either lock keeps the pointer from dragging. A press is then passed on to the listener at
    // most, and no drag state changes.
    if (mIsLockTouch || mIsLockMove) {
        if (phase == TouchPhase::Began && mIsLockTouchListen && !mIsLockMoveStatic) mTouchListenCall(PointerPosition());
        return;
    }
    // The raycast stands last in the condition, so it runs just for a press, a step or a release
    // and not in idle frames.
    if (phase == TouchPhase::Stationary || phase == TouchPhase::Canceled || IsPointerOverUIObject()) return;
    if (phase == TouchPhase::Began) OnTouchBegan();
    if (phase == TouchPhase::Moved) OnTouchMove();
    if (phase == TouchPhase::Ended) OnTouchEnd();
}

void QvI2DCameraController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    // Losing the focus ends the flick or spring-back. With mIsTouchMoving cleared, a release
    // starts no flick unless the pointer has moved the camera again.
    KillInertia();
    mIsTouchMoving = false;
}

bool QvI2DCameraController::IsPointerOverUIObject() const {
    const Ref<UI::PointerEventData> pointer = New<UI::PointerEventData>();
    pointer->position = Vector2(PointerPosition());
    const std::vector<UI::RaycastResult> hits = Require(UI::EventSystem::Current()).RaycastAll(*pointer);
    // A hit blocks the drag unless touchColliderNotUI is set and the object has a solid collider.
    // An object whose collider is a trigger therefore still counts as UI.
    return std::ranges::any_of(
        hits, [this](const UI::RaycastResult& hit) { return !touchColliderNotUI || !IsSolid(*hit.sceneObject); });
}

void QvI2DCameraController::OnTouchBegan() {
    mIsTouchBegan = true;
    CancelTouchMove();
}

void QvI2DCameraController::OnTouchMove() {
    const Vector3 pointer = PointerPosition();
    // Needs a press that OnTouchBegan has seen. A pointer that rests must not count as a drag, or
    // its release would end in OnTouchEnd's flick or spring-back.
    if (!mIsTouchBegan || pointer.IsExactly(mTouchPrevPos)) return;
    mIsTouchMoving = true;
    const Vector3 target = AdjustMove(mLocalTransform->Position(), WorldDelta(pointer) * touchMoveRate);
    PlaceCamera(AdjustPosition(target, ClampForm::Plain));
    // Stored after the step, because WorldDelta measures from the previous position. It converts
    // both points with the camera in the same place, so the camera's own movement doesn't enter
    // the distance.
    mTouchPrevPos = pointer;
}

void QvI2DCameraController::OnTouchEnd() {
    if (mIsForbidden) return;
    mIsTouchBegan = false;
    if (!std::exchange(mIsTouchMoving, false)) return;
    const Vector3 pointer = PointerPosition();
    // A pointer that rested before its release has no speed to carry on, so the camera just
    // settles out of the elastic border.
    if (pointer.IsExactly(mTouchPrevPos)) return OnInertiaEnd();
    StartFlick(WorldDelta(pointer));
    mTouchPrevPos = pointer;
}

// How far the pointer has come since its last step, along the axes that a drag may move.
Vector3 QvI2DCameraController::WorldDelta(Vector3 pointer) const {
    const Vector3 delta = mCamera->ScreenToWorldPoint(pointer) - mCamera->ScreenToWorldPoint(mTouchPrevPos);
    return {touchMoveType == QvI2DCameraControllerMoveType::Y ? 0 : delta.x,
            touchMoveType == QvI2DCameraControllerMoveType::X ? 0 : delta.y, 0};
}

// The camera goes against the pointer, and within the elastic border the slower the less room is left.
Vector3 QvI2DCameraController::AdjustMove(Vector3 position, Vector3 offset) const {
    for (const int axis : {0, 1}) {
        const float resistance = reboundBlock * reboundOffset[axis], at = position[axis];
        if (!touchInertiaDrag || !(resistance > 0) || !IsValueOutRange(at - offset[axis], mReboundRange[axis]))
            continue;
        // The side is that of the camera, not of its target: the step into the upper border is not damped.
        const float room = at > mReboundRange[axis].y ? mMoveRange[axis].y - at : at - mMoveRange[axis].x;
        // With a move range up to 5, a border of 1 and a reboundBlock of 1, a camera at 4.5 has
        // 0.5 of room left: a step of 0.2 outwards becomes 0.2 * 0.5 / 1 = 0.1. A resistance of 0
        // was skipped above, so this never divides by zero.
        offset[axis] = offset[axis] * room / resistance;
    }
    return position - offset;
}

void QvI2DCameraController::StartFlick(Vector3 delta) {
    KillInertia();
    // With a rate of 1 and an inertia value of 10, a last step of 0.1 sends the camera 1 unit the
    // opposite way, before the clamp.
    const Vector3 target = mLocalTransform->Position() - delta * touchMoveRate * touchInertiaValue;
    mCameraPos = AdjustPosition(target, ClampForm::Inertia);
    // Set after KillInertia, which clears it. The spring-back doesn't set it, so IsInertiaMoving
    // is true for the flick alone.
    mIsInertiaMoving = true;
    mInertiaTweener = TweenCamera(mCameraPos, touchInertiaTime)->OnComplete([this] { OnInertiaEnd(); });
}

void QvI2DCameraController::OnInertiaEnd() {
    KillInertia();
    if (!mLocalTransform) return;
    for (const int axis : {0, 1}) {
        const Vector2 range = mReboundRange[axis];
        float& at = mCameraPos[axis];
        // Pulls the target back to the border's inner edge: with a rebound range up to 4, a camera
        // at 4.6 returns to 4. An axis without a border keeps its place.
        if (reboundOffset[axis] > 0) at = at > range.y ? range.y : std::max(at, range.x);
    }
    // The time depends on the speed alone and not on the distance: a reboundSpeed of 2 takes half
    // a second. Sharing the flick's slot lets KillInertia stop either of them.
    mInertiaTweener = TweenCamera(mCameraPos, 1 / reboundSpeed)->SetEase(Tween::Ease::OutSine);
}

void QvI2DCameraController::KillInertia() {
    Tweens::Kill(mInertiaTweener);
    mIsInertiaMoving = false;
}

void QvI2DCameraController::CancelTouchMove() {
    // Restarts the measuring at the pointer's present place, so the next step doesn't include the
    // distance covered before.
    mTouchPrevPos = PointerPosition();
    KillInertia();
    KillMoves();
}

// A pointer that is down when a lock opens goes on from where it is, without a jump.
void QvI2DCameraController::StopTouchMove() {
    const bool isDown = Input::TouchCount() > 0 || Input::GetMouseButton(MouseButton::Left);
    if (isDown && !IsPointerOverUIObject()) CancelTouchMove();
}

void QvI2DCameraController::ListenLockMove(bool bListen, PositionCall listenCall, bool killLockMove) {
    mIsLockTouchListen = bListen;
    mTouchListenCall = std::move(listenCall);
    if (!killLockMove) return;
    KillMoves();
    // Also drops the callback that StopTo has waiting, so its function is not called.
    Tweens::Kill(mStopToSequence);
}

void QvI2DCameraController::LockMove(bool bLock) {
    mIsLockMove = bLock;
    if (!bLock) StopTouchMove();
}

void QvI2DCameraController::LockMoveStatic(bool bLock) {
    mIsLockMoveStatic = bLock;
    // The tween resumes before LockMove opens the lock, because LockMove may then cancel the move
    // in favour of a pointer that is already down.
    if (mMoveToTweener) bLock ? mMoveToTweener->Pause() : mMoveToTweener->Play();
    LockMove(bLock);
}

void QvI2DCameraController::LockTouch() {
    mIsLockTouch = true;
    ++mLockTouchCount;
}

void QvI2DCameraController::UnLockTouch() {
    // Locks are counted: after two calls of LockTouch, the first UnLockTouch changes nothing and
    // the second releases.
    if (--mLockTouchCount <= 0) ReleaseTouchLock();
}

void QvI2DCameraController::ClearLockTouch() {
    mLockTouchCount = 0;
    ReleaseTouchLock();
}

void QvI2DCameraController::ReleaseTouchLock() {
    // Without touchMove the lock stays closed, so unlocking never turns on dragging for a camera
    // that has it switched off.
    mIsLockTouch = !touchMove;
    if (touchMove) StopTouchMove();
}

void QvI2DCameraController::EnableTouchMove(bool bEnable) {
    touchMove = bEnable;
    LockMoveStatic(!bEnable);
    // Jumps into the range at once, without a tween.
    if (bEnable) return PlaceCamera(AdjustPosition(mCameraPos, ClampForm::Inertia));
    CancelTouchMove();
    if (mLocalTransform) mCameraPos = AdjustPosition(mLocalTransform->Position(), ClampForm::Inertia);
}

}  // namespace Morvane
