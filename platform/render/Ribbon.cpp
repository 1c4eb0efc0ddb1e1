/*
 * Turns a row of points into a strip of quads, where each point gives two vertices half its width
 * to either side.
 */
#include "platform/render/Ribbon.h"

namespace Orvid {

MeshData BuildRibbon(std::span<const RibbonPoint> points) {
    MeshData ribbon;
    if (points.size() < 2) return ribbon;
    const size_t last = points.size() - 1;
    // The two ends of the cross-section at a point, square to the way between its neighbours.
    const auto edgesAt = [&](size_t i) {
        // An end point stands in for its missing neighbour. For (0, 0) and (1, 0) the heading is
        // (-1, 0) and the side points to -y, so v 0 lies on the +y edge.
        const Vector2 heading(points[i == 0 ? 0 : i - 1].position - points[std::min(i + 1, last)].position);
        const float along = static_cast<float>(i) / static_cast<float>(last);
        const Vector3 side = Vector3(-heading.y, heading.x, 0).Normalized() * points[i].width / 2;
        const Color32 color(points[i].color);
        return std::pair(Vertex{points[i].position - side, color, {along, 0}},
                         Vertex{points[i].position + side, color, {along, 1}});
    };
    for (size_t i = 0; i < last; ++i) {
        const auto near = edgesAt(i), far = edgesAt(i + 1);
        ribbon.AddQuad(near.first, near.second, far.second, far.first);
    }
    return ribbon;
}

}  // namespace Orvid
