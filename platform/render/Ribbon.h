// A strip in the x-y plane through points, each with its own width and colour. Trails and lines are drawn as one.
#pragma once

#include <span>

#include "platform/render/MeshData.h"

namespace Orvid {

struct RibbonPoint {
    Vector3 position;
    float width = 1;
    Color color = Color::White();
};

// Nothing for fewer than two points. The texture runs along it from u 0 to 1, and across it from v 0 to 1.
MeshData BuildRibbon(std::span<const RibbonPoint> points);

}  // namespace Orvid
