/*
 * Measures the visible world by converting two opposite screen corners with the camera and
 * subtracting them on each axis.
 */
#include "world/camera/MapView.h"

#include "platform/device/Screen.h"

namespace Morvane {

using namespace Orvid;

Vector2 VisibleWorldSize(const Camera& camera) {
    const Vector3 high = camera.ScreenToWorldPoint(Vector3(Screen::Size().x, Screen::Size().y, 0));
    const Vector3 low = camera.ScreenToWorldPoint(Vector3());
    return {high.x - low.x, high.y - low.y};
}

}  // namespace Morvane
