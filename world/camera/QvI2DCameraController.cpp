// The set-up, the ranges, and the scripts' moves and zooms.
#include "world/camera/QvI2DCameraController.h"

#include "platform/device/Screen.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = QvI2DCameraController;
using Tween::Tweens;

// Replaces a scale of 0 or less in ScaleTo, which divides by it.
constexpr float LeastScale = 1e-7f;

// The move range less the border, never reaching across 0.
Vector2 ReboundRangeOf(Vector2 moveRange, float border) {
    // A range of -5 to 5 with a border of 1 gives -4 to 4. With a border of 6 both ends become 0,
    // and AdjustPosition then uses the move range instead.
    return {moveRange.x >= 0 ? 0 : std::min(moveRange.x + border, 0.0f),
            moveRange.y <= 0 ? 0 : std::max(moveRange.y - border, 0.0f)};
}

}  // namespace

ORVID_CLASS(QvI2DCameraController, "Morvane.QvI2DCameraController");
ORVID_OPEN_ENUM(Self::QvI2DCameraScaleMode, "Morvane.QvI2DCameraController.QvI2DCameraScaleMode", None, Width, Height,
                AutoLarge, AutoSmall);
ORVID_ENUM(Self::QvI2DCameraControllerMoveType, "Morvane.QvI2DCameraController.QvI2DCameraControllerMoveType", Both, X,
           Y);

void QvI2DCameraController::Describe(Class<QvI2DCameraController>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("SceneCamera", &Self::SceneCamera, Both)
        .Field("designType", &Self::designType, Both)
        .Field("designWidth", &Self::designWidth, Both)
        .Field("designHeight", &Self::designHeight, Both)
        .Field("mapWidth", &Self::mapWidth, Both)
        .Field("mapHeight", &Self::mapHeight, Both)
        .Field("pixelsUnit", &Self::pixelsUnit, Both)
        .Field("mInitPos", &Self::mInitPos, Both)
        .Field("touchMove", &Self::touchMove, Both)
        .Field("touchColliderNotUI", &Self::touchColliderNotUI, Both)
        .Field("touchMoveType", &Self::touchMoveType, Both)
        .Field("touchMoveRate", &Self::touchMoveRate, Both)
        .Field("touchInertiaDrag", &Self::touchInertiaDrag, Both)
        .Field("touchInertiaTime", &Self::touchInertiaTime, Both)
        .Field("touchInertiaValue", &Self::touchInertiaValue, Both)
        .Field("reboundOffset", &Self::reboundOffset, Both)
        .Field("reboundBlock", &Self::reboundBlock, Both)
        .Field("reboundSpeed", &Self::reboundSpeed, Both)
        .Field("LineK", &Self::LineK)
        .Field("LineB", &Self::LineB)
        .Property("Cam", &Self::Cam)
        .Property("CameraPos", &Self::CameraPos)
        .Method("InitCamera", &Self::InitCamera)
        .Method("AddMoveRangeX", &Self::AddMoveRangeX)
        .Method("IsTouchMoving", &Self::IsTouchMoving)
        .Method("IsInertiaMoving", &Self::IsInertiaMoving)
        .Method("GetOrthographicScale", &Self::GetOrthographicScale)
        .Method("GetOrthographicLess", &Self::GetOrthographicLess)
        .Method("ListenLockMove", &Self::ListenLockMove)
        .Method("LockMoveStatic", &Self::LockMoveStatic)
        .Method("LockMove", &Self::LockMove)
        .Method("MoveTo", &Self::MoveTo, Defaults(false))
        .Method("StopTo", &Self::StopTo)
        .Method("ScaleTo", &Self::ScaleTo, Defaults(nullptr))
        .Method("LockTouch", &Self::LockTouch)
        .Method("UnLockTouch", &Self::UnLockTouch)
        .Method("ClearLockTouch", &Self::ClearLockTouch)
        .Method("EnableTouchMove", &Self::EnableTouchMove);
}

// The order matters. FitToScreen needs the camera and sets mMoveRange afresh, the rebound ranges
// are derived from that, and AddMoveRangeX then shifts both. Since the ranges are rebuilt first,
// running this again doesn't add the offset twice.
void QvI2DCameraController::InitCamera() {
    if (!SceneCamera) SceneCamera = Camera::Main();
    mCamera = SceneCamera;
    mLocalTransform = mCamera->GetTransform();
    mIsLockMove = mIsLockMoveStatic = false;
    mIsLockTouch = !touchMove;

    mCamera->orthographic = true;
    FitToScreen();
    // Taken after the fit, so that a ScaleTo of 1 returns to the fitted size.
    mOriginOrthographic = mCamera->orthographicSize;
    // The initial position is used as it is, without a clamp to the move range.
    PlaceCamera(mInitPos);

    for (const int axis : {0, 1}) mReboundRange[axis] = ReboundRangeOf(mMoveRange[axis], reboundOffset[axis]);
    AddMoveRangeX(mMoveRangeOffsetX, false);
}

void QvI2DCameraController::FitToScreen() {
    using enum QvI2DCameraScaleMode;
    const Vector2 screen = Screen::Size(), design(static_cast<float>(designWidth), static_cast<float>(designHeight));
    mDesignOrthographic = design.y * pixelsUnit * 0.5f;
    // The ranges assume that the screen shows exactly the design size. With the default sizes x
    // gets (1666 - 640) * 0.01 / 2 = 5.13 to either side and y gets 1.32. The branches below
    // correct the axis that doesn't fit.
    mMoveRange = {RangeAround(mapWidth, design.x), RangeAround(mapHeight, design.y)};

    const bool isTall = screen.y / screen.x >= design.y / design.x;
    // AutoLarge keeps the whole design visible and shows more along the other axis, while
    // AutoSmall fills the screen and cuts the design. The result replaces the automatic mode in
    // designType, so a later InitCamera keeps this choice.
    if (designType == AutoLarge) designType = isTall ? Width : Height;
    if (designType == AutoSmall) designType = isTall ? Height : Width;

    if (designType == Height) {
        mCamera->orthographicSize = mDesignOrthographic;
        mMoveRange[0] = RangeAround(mapWidth, screen.x * design.y / screen.y);
    } else if (designType == Width) {
        // On a 1080 by 2400 screen the default design width gives 640 / 1080 * 12, about 7.11,
        // against a design size of 5.68. The view is then about 1422 pixels high, more than the
        // map's 1400, so the y axis has no room.
        mCamera->orthographicSize = design.x / screen.x * (screen.y * pixelsUnit * 0.5f);
        mMoveRange[1] = RangeAround(mapHeight, mCamera->orthographicSize / mDesignOrthographic * design.y);
    }
}

Vector2 QvI2DCameraController::RangeAround(int mapPixels, float viewPixels) const {
    // The range is centred on 0. A map smaller than the view gives a negative half, which puts the
    // maximum below 0 and marks the axis as having no room.
    const float half = (static_cast<float>(mapPixels) - viewPixels) * pixelsUnit * 0.5f;
    return {-half, half};
}

void QvI2DCameraController::AddMoveRangeX(Vector2 offset, bool bAdjustPos) {
    mMoveRangeOffsetX = offset;
    // Shifts both ends and so keeps the width of the range. The rebound range must move along, or
    // the elastic border would change its width.
    mMoveRange[0] += offset;
    mReboundRange[0] += offset;
    if (bAdjustPos) PlaceCamera(AdjustPosition(mLocalTransform->Position(), ClampForm::Plain));
}

Vector3 QvI2DCameraController::AdjustPosition(Vector3 position, ClampForm form) const {
    for (const int axis : {0, 1}) {
        // Plain lets the camera into the elastic border, Inertia stops at its inner edge. With a
        // range up to 5.13 and a border of 1, an x of 6 becomes 5.13 or 4.13.
        const bool usesRebound = form == ClampForm::Inertia && mReboundRange[axis].y > 0;
        const Vector2 range = usesRebound ? mReboundRange[axis] : mMoveRange[axis];
        // An axis without room ignores the requested value and keeps the camera's present one. The
        // z passes through unchanged.
        position[axis] = mMoveRange[axis].y > 0 ? Clamp(position[axis], range.x, range.y) : mCameraPos[axis];
    }
    return position;
}

void QvI2DCameraController::PlaceCamera(Vector3 position) {
    // The transform and mCameraPos are written together, so CameraPos stays current during a tween
    // as well.
    mLocalTransform->SetPosition(position);
    mCameraPos = position;
}

Ref<Tween::Animation> QvI2DCameraController::TweenCamera(Vector3 to, float duration) {
    const auto place = [this](Vector3 position) {
        // The transform can vanish while the tween is running, so each step checks the handle.
        if (mLocalTransform) PlaceCamera(position);
    };
    return Tweens::To(mLocalTransform->Position(), to, duration, place)->SetTarget(*this);
}

void QvI2DCameraController::MoveTo(Vector3 pos, float duration, PositionCall func, bool isForbidden) {
    Require(mLocalTransform.Get());
    // Two moves must never drive the camera together, so this one replaces even a forbidden one.
    Tweens::Kill(mMoveToTweener);
    // Set before StartMove, because a duration of 0 completes the move inside that call, and the
    // completion clears the flag again.
    mIsForbidden = isForbidden;
    StartMove(mMoveToTweener, pos, duration, [this, func] {
        // Cleared before the callback, so that a move started from within it isn't held back by
        // the one just finished.
        mIsForbidden = false;
        func(mCameraPos);
    });
}

void QvI2DCameraController::MoveToStatic(Vector3 pos, float duration, Action call) {
    // Has a slot of its own, since LockMoveStatic pauses just the tween in mMoveToTweener.
    StartMove(mMoveToStaticTweener, pos, duration, std::move(call));
}

void QvI2DCameraController::StartMove(Ref<Tween::Animation>& slot, Vector3 pos, float duration, Action whenEnd) {
    const Vector3 target = AdjustPosition(pos, ClampForm::Plain);
    KillMoves();
    if (duration > 0) {
        // A timed move keeps the camera's depth, whatever z the caller passes.
        const Vector3 end(Vector2(target), mLocalTransform->Position().z);
        slot = TweenCamera(end, duration)->SetUnscaledTime()->OnComplete(std::move(whenEnd));
        return;
    }
    PlaceCamera(target);
    // Without a duration the callback runs before the caller gets control back.
    whenEnd();
}

void QvI2DCameraController::KillMoves() {
    // A forbidden move survives here, which is what protects it from a press or a StopTo.
    if (!mIsForbidden) Tweens::Kill(mMoveToTweener);
    Tweens::Kill(mMoveToStaticTweener);
}

void QvI2DCameraController::StopTo(Vector3 pos, float duration, Action func) {
    KillMoves();
    PlaceCamera(AdjustPosition(Vector3(Vector2(pos), mLocalTransform->Position().z), ClampForm::Plain));
    mStopToSequence =
        Tweens::NewSequence()->AppendInterval(duration)->AppendCallback(std::move(func))->SetTarget(*this);
}

void QvI2DCameraController::ScaleTo(float scale, float duration, Action call) {
    Camera& camera = *mCamera;
    // The scale divides the size: 2 halves it, so things appear twice as large.
    const float size = mOriginOrthographic / (scale > 0 ? scale : LeastScale);
    // Ends an earlier zoom, so that two tweens never resize the camera in turn.
    Tweens::Kill(mScaleToTweener);
    if (duration > 0) {
        const auto resize = [this](float value) {
            if (mCamera) mCamera->orthographicSize = value;
        };
        // The current frame's time is taken off: a zoom of 0.3 seconds asked for in a frame of
        // 0.02 is given 0.28.
        mScaleToTweener = Tweens::To(camera.orthographicSize, size, duration - Time::UnscaledDeltaTime(), resize);
        mScaleToTweener->SetUnscaledTime()->SetTarget(*this)->OnComplete(std::move(call));
        return;
    }
    camera.orthographicSize = size;
    call();
}

}  // namespace Morvane
