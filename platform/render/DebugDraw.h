// Lines in the world for a developer's eyes. They show over the main camera's picture, and only in the editor.
#pragma once

#include "platform/base/Color.h"

namespace Orvid {

class DebugDraw {
public:
    // For that many seconds, and at least in this frame.
    static void Line(Vector3 start, Vector3 end, Color color, float duration = 0);
    // These two last for this frame.
    static void WireSphere(Vector3 center, float radius, Color color);
    static void WireCube(Vector3 center, Vector3 size, Color color);
};

}  // namespace Orvid
