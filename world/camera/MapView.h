// What the map cameras measure of the view.
#pragma once

#include "platform/base/Vector.h"
#include "platform/render/Camera.h"

namespace Morvane {

// The world size that the screen shows: from its bottom-left corner to its top-right one.
Orvid::Vector2 VisibleWorldSize(const Orvid::Camera& camera);

}  // namespace Morvane
