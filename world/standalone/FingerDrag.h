// What the two drag cameras share: one finger's drag read into a speed, and that speed's coasting to a stop.
#pragma once

#include "platform/base/Vector.h"
#include "platform/render/Camera.h"

namespace FingerDrag {

// Reads this frame's touches. A touch that begins or ends makes a press pending; the next frame with exactly one
// finger starts a drag there. Afterwards each move of the first finger makes `speed` the world distance from
// `beginP` to where it is. Nothing is read while no finger touches or the pointer is over an object of the events.
void Read(const Orvid::Camera& camera, bool& pending, Orvid::Vector2& beginP, Orvid::Vector2& endP,
          Orvid::Vector3& speed);

// The speed after one frame of slowing down by `step`: 0 once it is tiny or would change sign.
float Coast(float speed, float step);

}  // namespace FingerDrag
