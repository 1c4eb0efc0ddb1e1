// Where a UI element shows over a point of the battle scene: the scene camera puts the point on the screen, and the UI
// camera takes that screen point back into the UI's world.
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"

namespace Morvane {

inline Vector3 OverWorldPoint(const Camera& sceneCamera, const Camera& uiCamera, Vector3 worldPoint) {
    return uiCamera.ScreenToWorldPoint(sceneCamera.WorldToScreenPoint(worldPoint));
}

}  // namespace Morvane
