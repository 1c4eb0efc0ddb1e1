/*
 * Drives the main camera along a repeating strip and gives layers the position, wrap count and
 * view size they follow. The position is kept in pixels in cameraPos and turned into world units
 * only when written to the transform. Update moves and wraps it, and LateUpdate in the follow
 * layer copies the result afterwards, in the same frame. Set-up can be triggered by a layer or by
 * the camera's own Start, whichever comes first.
 */
#include "world/strip/MapStripCamera.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/camera/MapView.h"
#include "world/camera/RepeatFold.h"

namespace Morvane {

ORVID_CLASS(MapStripCamera, "Morvane.MapStripCamera");
ORVID_CLASS(MapUnlimitedCamera, "Morvane.MapUnlimitedCamera");
ORVID_CLASS(MapDynamicCamera, "Morvane.MapDynamicCamera");
ORVID_CLASS(MapFollowLayer, "Morvane.MapFollowLayer");

void MapStripCamera::Describe(Class<MapStripCamera>& type) {
    using Self = MapStripCamera;
    type.Base<Behaviour>()
        .Field("moveSpeed", &Self::moveSpeed, Stored)
        .Field("mapWidth", &Self::mapWidth, Stored)
        .Field("mapHeight", &Self::mapHeight, Stored)
        .Field("designWidth", &Self::designWidth, Stored)
        .Field("designHeight", &Self::designHeight, Stored)
        .Field("isAutoMove", &Self::isAutoMove, Stored)
        .Field("pixelPerUnit", &Self::pixelPerUnit, Stored)
        .Field("cameraTrans", &Self::cameraTrans, Stored)
        .Field("camera", &Self::camera, Stored)
        .Field("cameraPos", &Self::cameraPos, Stored)
        .Field("resetTime", &Self::resetTime, Stored)
        .Field("moveType", &Self::moveType, Stored)
        .Field("resolution", &Self::resolution, Stored);
}

void MapUnlimitedCamera::Describe(Class<MapUnlimitedCamera>& type) {
    type.Base<MapStripCamera>();
}

void MapDynamicCamera::Describe(Class<MapDynamicCamera>& type) {
    type.Base<MapStripCamera>();
}

void MapStripCamera::EnsureStarted() {
    // The flag is raised before the work, so a later or nested call returns at once and cannot
    // move the camera back to the origin.
    if (std::exchange(started, true)) return;
    camera = Camera::Main();
    cameraTrans = camera ? &camera->GetTransform() : nullptr;
    ResetCamera();
}

// Leaves resetTime alone: the wrap count runs on across a reset. Without a camera only the pixel
// position is cleared.
void MapStripCamera::ResetCamera() {
    cameraPos = {};
    if (!camera || !cameraTrans) return;
    cameraTrans->SetPosition({});
    resolution = VisibleWorldSize(*camera);
}

void MapStripCamera::Update() {
    if (!isAutoMove || !camera || !cameraTrans) return;
    const bool vertical = moveType == MOVE_TYPE_VERTICAL;
    const int axis = vertical ? 1 : 0;
    cameraPos[axis] += Time::DeltaTime() * static_cast<float>(moveSpeed);
    const float length = static_cast<float>(vertical ? mapHeight : mapWidth);
    // At most one length is taken off per frame, and the remainder is kept so that the motion
    // stays even: on a 3840 pixel map, 3838 plus 4 becomes 2, or 0.02 world units at 0.01 per
    // pixel.
    if (cameraPos[axis] > length) {
        cameraPos[axis] -= length;
        resetTime = CountWrap(resetTime);
    }
    // Reading the position first preserves the other two coordinates.
    Vector3 position = cameraTrans->Position();
    position[axis] = cameraPos[axis] * pixelPerUnit;
    cameraTrans->SetPosition(position);
}

void MapFollowLayer::Describe(Class<MapFollowLayer>& type) {
    type.Base<Behaviour>().Field("unlimitedCamera", &MapFollowLayer::unlimitedCamera, Stored);
}

void MapFollowLayer::Start() {
    // The lookup is by type, so a MapDynamicCamera above this object is not found.
    unlimitedCamera = GetComponent<MapUnlimitedCamera>(Among::Parents);
}

void MapFollowLayer::LateUpdate() {
    if (unlimitedCamera && unlimitedCamera->cameraTrans)
        GetTransform().SetPosition(unlimitedCamera->cameraTrans->Position());
}

}  // namespace Morvane
