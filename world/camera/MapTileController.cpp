/*
 * Moves the map camera in one of three modes held in moveMode: a timed move, a follow or a coast.
 * The Start methods just record the inputs and switch the mode, and Update then runs one step of
 * it each frame. A step hands its result to Request, which writes cameraPos and isPosDirty before
 * the base's Update runs. StopMove goes back to the idle mode, whether a caller asks for it or a
 * move or coast has finished.
 */
#include "world/camera/MapTileController.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr float LeastCoastSpeed = 1;

}  // namespace

ORVID_CLASS(MapTileController, "Morvane.MapTileController");

void MapTileController::Describe(Class<MapTileController>& type) {
    using Self = MapTileController;
    constexpr Use Both = Stored | Scripted;
    type.Base<QvIMapCamera>()
        .Field("moveType", &Self::moveType, Both)
        .Field("followOffset", &Self::followOffset, Both)
        .Field("followTrans", &Self::followTrans, Both)
        .Field("followRange", &Self::followRange, Both)
        .Field("followSmooth", &Self::followSmooth, Both)
        .Field("mMoveRangeX", &Self::mMoveRangeX, Both)
        .Field("mMoveRangeY", &Self::mMoveRangeY, Both)
        .Field("inertia", &Self::inertia, Both)
        .Field("velocity", &Self::velocity, Both)
        .Method("StopMove", &Self::StopMove)
        .Method("StartMoveToPos", &Self::StartMoveToPos)
        .Method("StartFollow", &Self::StartFollow)
        .Method("IsMoveMode", &Self::IsMoveMode)
        .Method("StartInertia", &Self::StartInertia)
        .Method("SetMapBounds", &Self::SetMapBounds)
        .Method("ResetAll", &Self::ResetAll);
}

void MapTileController::StartMoveToPos(Vector3 pos, float time) {
    // Starts from the last requested position. The target is not clamped to the move ranges, which
    // bound just the follow and the coast.
    startPos = cameraPos;
    targetPos = pos;
    totalMoveTime = time;
    moveTime = 0;
    moveMode = MOVE_MODE_SET;
}

void MapTileController::StartFollow(Transform* trans, Vector3 offset, float range) {
    followTrans = trans;
    followOffset = offset;
    followRange = range;
    moveMode = MOVE_MODE_FOLLOW;
}

void MapTileController::StartInertia(Vector3 velocityPos, int delta) {
    velocity = velocityPos;
    // A delta of 50 gives 0.05. A delta of 1000 gives 1, so a coast at speed 1 or more never slows
    // and lasts until another call changes the mode.
    inertia = static_cast<float>(delta) * 0.001f;
    moveMode = MOVE_MODE_INERTIA;
}

void MapTileController::StopMove() {
    followTrans = nullptr;
    moveMode = MOVE_MODE_NONE;
}

void MapTileController::SetMapBounds(Vector2 rangeX, Vector2 rangeY) {
    mMoveRangeX = rangeX;
    mMoveRangeY = rangeY;
}

void MapTileController::ResetAll() {
    StopMove();
    ResetCameraPos();
}

void MapTileController::Update() {
    if (moveMode == MOVE_MODE_SET) RunMoveTo();
    if (moveMode == MOVE_MODE_FOLLOW) RunFollowMove();
    if (moveMode == MOVE_MODE_INERTIA) RunInertia();
    QvIMapCamera::Update();
}

void MapTileController::RunMoveTo() {
    moveTime += Time::DeltaTime();
    // A total time of 0 can't be divided by, so the target is requested at once and the check
    // below ends the move in the same frame.
    Request(totalMoveTime == 0 ? targetPos : Lerp(startPos, targetPos, moveTime / totalMoveTime));
    if (moveTime >= totalMoveTime) StopMove();
}

void MapTileController::RunFollowMove() {
    if (!followTrans || !cameraTrans) return;
    const Vector3 from = cameraTrans->Position();
    // Steps from where the transform really is, not from cameraPos. If just one axis has left its
    // dead zone, the other keeps the transform's value.
    const std::optional<float> x = FollowStep(0, from.x), y = FollowStep(1, from.y);
    if (x || y) Request({x.value_or(from.x), y.value_or(from.y), cameraPos.z});
}

std::optional<float> MapTileController::FollowStep(int axis, float from) const {
    const float point = followTrans->Position()[axis] + followOffset[axis];
    return DeadZoneStep(from, point, followRange, followSmooth, axis == 0 ? mMoveRangeX : mMoveRangeY);
}

void MapTileController::RunInertia() {
    const float seconds = Time::UnscaledDeltaTime();
    Vector3 position = cameraPos;
    for (const int axis : {0, 1}) {
        // The power of the elapsed time makes the slowdown independent of the frame rate: at 0.05,
        // two steps of half a second each keep about 0.224 of the speed, together 0.05.
        velocity[axis] *= std::pow(inertia, seconds);
        // A negative inertia gives NaN, which stops it too.
        if (!(std::abs(velocity[axis]) >= LeastCoastSpeed)) velocity[axis] = 0;
        position[axis] = ClampToMap(axis, position[axis] + seconds * velocity[axis]);
    }
    // At the map's edge the clamped position stops changing, so nothing is requested while the
    // velocity goes on falling until the coast ends.
    if (position != cameraPos) Request(position);
    if (velocity.x == 0 && velocity.y == 0) StopMove();
}

float MapTileController::ClampToMap(int axis, float value) const {
    const Vector2 range = axis == 0 ? mMoveRangeX : mMoveRangeY;
    return Clamp(value, range.x, range.y);
}

void MapTileController::Request(Vector3 pos) {
    cameraPos = pos;
    isPosDirty = true;
}

}  // namespace Morvane
