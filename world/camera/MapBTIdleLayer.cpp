/*
 * Places one map layer relative to the camera. Awake finds the controller and Reset derives ratio,
 * the share of the camera's movement to follow. The controller then calls UpdateIdleLayer in each
 * step, which first lets UpdateOffSet correct the offset if the wrap count has changed and then
 * sets the position from the camera, ratio and offset.
 */
#include "world/camera/MapBTIdleLayer.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/camera/MapBTIdleController.h"
#include "world/camera/RepeatFold.h"

namespace Morvane {
namespace {

// A value above the size comes down into (0, size]; then it goes one step more when above half the size.
float FoldIntoRepeat(float value, float size) {
    // Written as a negation so that a NaN size is caught too. Such a size, or an infinite value,
    // leaves the value unfolded.
    if (!(size > 0) || !std::isfinite(value)) return value;
    value = FoldDownToRepeat(value, size);
    // With a size of 2880, a value of 3200 folds down to 320 and stays, while 2000 is above 1440
    // and becomes -880.
    if (size * 0.5f < value) value -= size;
    return value;
}

}  // namespace

ORVID_CLASS(MapBTIdleLayer, "Morvane.MapBTIdleLayer");

void MapBTIdleLayer::Describe(Class<MapBTIdleLayer>& type) {
    using Self = MapBTIdleLayer;
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("layerWidth", &Self::layerWidth, Both)
        .Field("layerHeight", &Self::layerHeight, Both)
        .Field("isFollow", &Self::isFollow, Both)
        .Field("isAllowMove", &Self::isAllowMove, Both)
        .Field("controller", &Self::controller, Stored)
        .Field("ratio", &Self::ratio, Stored)
        .Field("pixelPerUnits", &Self::pixelPerUnits, Stored)
        .Field("offsetPos", &Self::offsetPos, Stored)
        .Field("offsetX", &Self::offsetX, Stored)
        .Field("offsetY", &Self::offsetY, Stored)
        .Field("resetTime", &Self::resetTime, Stored)
        .Field("moveType", &Self::moveType, Stored)
        .Method("ResetLayer", &Self::ResetLayer);
}

void MapBTIdleLayer::Awake() {
    controller = GetComponent<MapBTIdleController>(Among::Parents);
    Reset();
}

void MapBTIdleLayer::ResetLayer() {
    resetTime = 0;
    offsetX = offsetY = 0;
    offsetPos = {};
}

void MapBTIdleLayer::Reset() {
    if (controller) {
        pixelPerUnits = controller->unitPerPixel;
        // Taking over the present count means that a layer waking after several wraps applies no
        // correction for them.
        resetTime = controller->resetTime;
        moveType = controller->moveType;
    }
    const bool vertical = moveType == MapBTIdleController::MOVE_TYPE_VERTICAL;
    const int size = vertical ? layerHeight : layerWidth;
    const int map = controller ? controller->MapLength() : 0;
    const int design = controller ? controller->DesignLength() : 0;
    // A layer as large as the map, or a map as large as the design, stands still.
    ratio = size == map ? 0 : FollowShare(map, size, design);
}

void MapBTIdleLayer::UpdateIdleLayer() {
    if (!controller || !controller->cameraTrans) return;
    const Vector3 camera = controller->cameraTrans->Position();
    if (isFollow) return GetTransform().SetPosition(camera);
    if (!isAllowMove || ratio == 0) return;
    // The correction must come before the position is worked out, or the layer would jump for one
    // step at a wrap. After ResetLayer the count is 0, so a controller that has already wrapped
    // triggers it as well.
    if (controller->resetTime != resetTime) {
        UpdateOffSet();
        resetTime = controller->resetTime;
    }
    const bool vertical = moveType == MapBTIdleController::MOVE_TYPE_VERTICAL;
    // The axis that does not scroll gets just the negated offset; only the scroll axis follows the
    // camera by ratio.
    Vector3 position = -offsetPos;
    position.z = camera.z - offsetPos.z;
    if (vertical) {
        position.y = camera.y * ratio - offsetPos.y;
    } else {
        position.x = camera.x * ratio - offsetPos.x;
    }
    GetTransform().SetPosition(position);
}

void MapBTIdleLayer::UpdateOffSet() {
    if (!controller) return;
    const bool vertical = moveType == MapBTIdleController::MOVE_TYPE_VERTICAL;
    const float size = static_cast<float>(vertical ? layerHeight : layerWidth);
    // The layer's own axis, which it took from the controller when it woke.
    const float map = static_cast<float>(vertical ? controller->mapHeight : controller->mapWidth);
    float& offset = vertical ? offsetY : offsetX;
    // With a ratio of 0.5, a map of 3840 and a size of 2880, an offset of 0 becomes 1920 and folds
    // to -960, or -9.6 units at 0.01. The camera falls from 38.4 to 0 and the layer goes from 19.2
    // to 9.6. Relative to the camera it moves from -19.2 to 9.6, which is 28.8 units, exactly one
    // repeat.
    offset = FoldIntoRepeat(offset + (1 - ratio) * map, size);
    offsetPos[vertical ? 1 : 0] = offset * pixelPerUnits;
}

}  // namespace Morvane
