/*
 * Moves the map camera in one of three modes and then updates the layers below it. The Start
 * methods choose a mode and set bMoving; each Step runs the mover for that mode, which records a
 * position through Request, then the base class's update, then the layers. StopMove clears the
 * mode. The layers read the camera's transform and resetTime, so both must be up to date before
 * they run.
 */
#include "world/camera/MapBTIdleController.h"

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/camera/MapBTIdleLayer.h"
#include "world/camera/MapView.h"
#include "world/camera/RepeatFold.h"

namespace Morvane {
ORVID_CLASS(MapBTIdleController, "Morvane.MapBTIdleController");

void MapBTIdleController::Describe(Class<MapBTIdleController>& type) {
    using Self = MapBTIdleController;
    constexpr Use Both = Stored | Scripted;
    type.Base<QvIMapCamera>()
        .Field("mapWidth", &Self::mapWidth, Both)
        .Field("mapHeight", &Self::mapHeight, Both)
        .Field("designWidth", &Self::designWidth, Both)
        .Field("designHeight", &Self::designHeight, Both)
        .Field("cameraOffset", &Self::cameraOffset, Both)
        .Field("moveType", &Self::moveType, Both)
        .Field("autoMoveSpeed", &Self::autoMoveSpeed, Both)
        .Field("moveMode", &Self::moveMode, Stored)
        .Field("resetTime", &Self::resetTime, Stored)
        .Field("resolution", &Self::resolution, Stored)
        .Field("moveTime", &Self::moveTime, Stored)
        .Field("bMoving", &Self::bMoving, Stored)
        .Field("startPos", &Self::startPos, Stored)
        .Field("targetPos", &Self::targetPos, Stored)
        .Field("totalMoveTime", &Self::totalMoveTime, Stored)
        .Field("followOffset", &Self::followOffset, Both)
        .Field("followTrans", &Self::followTrans, Both)
        .Field("followRange", &Self::followRange, Both)
        .Field("followSmooth", &Self::followSmooth, Both)
        .Field("isPixelMode", &Self::isPixelMode, Both)
        .Field("mMoveRangeX", &Self::mMoveRangeX, Both)
        .Field("mMoveRangeY", &Self::mMoveRangeY, Both)
        .Field("unitPerPixel", &Self::unitPerPixel, Both)
        .Field("bDisableAll", &Self::bDisableAll, Both)
        .Field("mIdleLayerList", &Self::mIdleLayerList, Stored)
        .Field("isPaused", &Self::isPaused, Both)
        .Method("UpdateResolution", &Self::UpdateResolution)
        .Method("DoInit", &Self::DoInit)
        .Method("StopMove", &Self::StopMove)
        .Method("StartAutoMove", &Self::StartAutoMove)
        .Method("StartMoveToPos", &Self::StartMoveToPos)
        .Method("StartFollow", &Self::StartFollow)
        .Method("ResetAll", &Self::ResetAll)
        .Method("DoDisableAll", &Self::DoDisableAll)
        .Method("CircleCamera", &Self::CircleCamera)
        .Method("TimePause", &Self::TimePause)
        .Method("TimeResume", &Self::TimeResume);
}

void MapBTIdleController::Awake() {
    QvIMapCamera::DoInit();
    FindLayers();
}

void MapBTIdleController::Start() {
    UpdateResolution();
    CalcMapBound();
    UpdateCamera();
}

void MapBTIdleController::Update() {
    if (!isPaused) Step();
}

// Steps directly, so it takes effect even while isPaused is set. Layers already listed are kept; a
// layer added since then is not picked up here.
void MapBTIdleController::DoInit() {
    QvIMapCamera::DoInit();
    UpdateResolution();
    CalcMapBound();
    if (mIdleLayerList.empty()) FindLayers();
    Step();
}

void MapBTIdleController::UpdateResolution() {
    // Without a camera the last measured resolution stays.
    if (!mCamera) return;
    resolution = VisibleWorldSize(*mCamera);
}

// Overwrites both ranges, so values stored or set earlier are lost at Start and at DoInit. A later
// change to the map or design size needs DoInit to reach the ranges.
void MapBTIdleController::CalcMapBound() {
    // The x range is centred on 0: a map of 3840 and a design of 640 at 0.01 units a pixel give
    // half of 32, so -16 to 16.
    const float halfX = unitPerPixel * (static_cast<float>(mapWidth) - static_cast<float>(designWidth)) * 0.5f;
    mMoveRangeX = Vector2(-halfX, halfX);
    // The visible height is the design width brought to the screen's shape.
    const Vector2 screen = Screen::Size();
    // The y range starts at 0 instead. A design width of 640 on a 768 by 1024 screen shows about
    // 853 pixels of height, which leaves a map of 1136 a range of 0 to about 2.83. A map lower
    // than the view gets 0 to 0.
    const float visibleHeight = screen.x > 0 ? static_cast<float>(designWidth) / screen.x * screen.y : 0;
    mMoveRangeY = Vector2(0, std::max(0.0f, unitPerPixel * (static_cast<float>(mapHeight) - visibleHeight)));
}

void MapBTIdleController::FindLayers() {
    mIdleLayerList.clear();
    // The true includes inactive layers, so that one switched on later is already listed;
    // DoUpdateLayer skips it until then.
    for (MapBTIdleLayer* layer : GetComponents<MapBTIdleLayer>(Among::Children, true))
        mIdleLayerList.emplace_back(layer);
}

void MapBTIdleController::StartAutoMove() {
    moveMode = MOVE_MODE_AUTO;
    bMoving = true;
}

void MapBTIdleController::StartMoveToPos(Vector3 pos, float time) {
    // The move starts from cameraPos, the last requested position, and not from the camera's
    // transform.
    startPos = cameraPos;
    targetPos = pos;
    totalMoveTime = time;
    moveTime = 0;
    moveMode = MOVE_MODE_SET;
    bMoving = true;
}

void MapBTIdleController::StartFollow(Transform* trans, Vector3 offset, float range) {
    followTrans = trans;
    followOffset = offset;
    followRange = range;
    moveMode = MOVE_MODE_FOLLOW;
    bMoving = true;
}

// Also drops the follow target, so following again needs a new StartFollow.
void MapBTIdleController::StopMove() {
    followTrans = nullptr;
    bMoving = false;
    moveMode = MOVE_MODE_NONE;
}

void MapBTIdleController::ResetAll() {
    StopMove();
    ResetCameraPos();
    for (MapBTIdleLayer* layer : ActiveLayersBelow()) layer->ResetLayer();
}

void MapBTIdleController::DoDisableAll() {
    StopMove();
    cameraPos = {};
    for (MapBTIdleLayer* layer : ActiveLayersBelow()) {
        layer->ResetLayer();
        layer->GetTransform().SetLocalPosition({});
    }
}

void MapBTIdleController::CircleCamera(Vector3 pos) {
    resetTime = CountWrap(resetTime);
    SetCameraPos(pos, 0);
}

// Searches afresh on each call and leaves out inactive layers, unlike mIdleLayerList. A layer that
// is inactive during a reset therefore keeps its offsets.
std::vector<MapBTIdleLayer*> MapBTIdleController::ActiveLayersBelow() const {
    return GetComponents<MapBTIdleLayer>(Among::Children, false);
}

void MapBTIdleController::Step() {
    if (bMoving) {
        if (moveMode == MOVE_MODE_AUTO) RunAutoMove();
        // RunMoveTo may end in StopMove, which sets the mode to none, so the follow test after it
        // then fails.
        if (moveMode == MOVE_MODE_SET) RunMoveTo();
        if (moveMode == MOVE_MODE_FOLLOW) RunFollowMove();
    }
    QvIMapCamera::Update();
    if (!bDisableAll) DoUpdateLayer();
}

void MapBTIdleController::RunAutoMove() {
    const int axis = IsVertical() ? 1 : 0;
    Vector3 position = cameraPos;
    position[axis] += Time::DeltaTime() * static_cast<float>(autoMoveSpeed);
    const float length = unitPerPixel * static_cast<float>(MapLength());
    // A map of 3840 pixels at 0.01 is 38.4 units long: a position of 38.5 becomes 0.1 and one wrap
    // is counted. The count is what tells the layers to shift, so both changes belong to the same
    // step.
    if (position[axis] > length) {
        position[axis] -= length;
        resetTime = CountWrap(resetTime);
    }
    Request(position);
}

void MapBTIdleController::RunMoveTo() {
    moveTime += Time::DeltaTime();
    // A total time of 0 would divide by zero, so the target is taken directly. For a 2 second move
    // from 0 to 10, 0.5 seconds give a share of 0.25 and a position of 2.5.
    Request(totalMoveTime == 0 ? targetPos : Lerp(startPos, targetPos, moveTime / totalMoveTime));
    // The last position has been requested by now, and StopMove leaves it in place.
    if (moveTime >= totalMoveTime) StopMove();
}

void MapBTIdleController::RunFollowMove() {
    if (!followTrans || !cameraTrans) return;
    // The scroll axis is never held by the map's bounds.
    const Vector2 free(-Infinity, Infinity);
    // Following measures from where the camera really stands, so both transforms are needed, and
    // the step is skipped when either is gone.
    const Vector3 from = cameraTrans->Position(), target = followTrans->Position() + followOffset;
    const std::optional<float> x =
        DeadZoneStep(from.x, target.x, followRange, followSmooth, IsVertical() ? mMoveRangeX : free);
    const std::optional<float> y =
        DeadZoneStep(from.y, target.y, followRange, followSmooth, IsVertical() ? free : mMoveRangeY);
    // An axis without a result keeps the camera's present coordinate, and when neither has one
    // nothing is requested. The depth comes from cameraPos, so following does not change it.
    if (x || y) Request({x.value_or(from.x), y.value_or(from.y), cameraPos.z});
}

void MapBTIdleController::DoUpdateLayer() {
    // A layer's step may destroy layers; the handles tell.
    const std::vector<Handle<MapBTIdleLayer>> layers = mIdleLayerList;
    for (const Handle<MapBTIdleLayer>& layer : layers) {
        if (layer && layer->IsActiveAndEnabled()) layer->UpdateIdleLayer();
    }
}

// The movers change the position through here so that the dirty flag is set along with it.
void MapBTIdleController::Request(Vector3 pos) {
    cameraPos = pos;
    isPosDirty = true;
}

}  // namespace Morvane
