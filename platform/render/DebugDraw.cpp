/*
 * Keeps world-space lines with an end time and draws them in the overlay as quads one pixel wide.
 * Line adds to a shared list, and the wire shapes are built from calls to it. In each overlay the
 * stored lines are projected anew through the main camera, so they follow its movement; the
 * present step then removes those whose time is up.
 */
#include "platform/render/DebugDraw.h"

#include "platform/base/Statics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace Orvid {
namespace {

constexpr int Axes = 3;
constexpr int CircleSegments = 32;
// Bounds the memory and the work of a frame when lines are added faster than they expire: 262144
// at most.
constexpr size_t MaxLines = 1 << 18;

struct TimedLine {
    Vector3 start, end;
    Color32 color;
    double endTime;
};

struct DebugLines final : Drawable {
    void Draw(Painter& painter) override {
        const Camera* camera = Camera::Main();
        if (!camera) return;
        MeshData mesh;
        for (const TimedLine& line : lines) {
            const Vector3 from = camera->WorldToScreenPoint(line.start), to = camera->WorldToScreenPoint(line.end);
            // Projection mirrors a point behind a perspective camera, so a line with either end
            // there is left out whole, not clipped.
            if (!camera->orthographic && std::min(from.z, to.z) <= 0) continue;
            // At right angles to the line and half a pixel long. From (0, 0) to (10, 0) it is (0,
            // 0.5), so the quad reaches from y -0.5 to 0.5.
            const Vector3 halfPixel = Vector3(from.y - to.y, to.x - from.x, 0).Normalized() / 2;
            const auto corner = [&](Vector3 point) { return Vertex{{point.x, point.y, 0}, line.color}; };
            mesh.AddQuad(corner(from - halfPixel), corner(from + halfPixel), corner(to + halfPixel),
                         corner(to - halfPixel));
        }
        painter.Draw(mesh, Matrix(), {});
    }

    std::vector<TimedLine> lines;
};

const DrawSource source([](DrawList& list) {
    DebugLines& shown = Global<DebugLines>();
    // The lines are already in screen pixels, which is the overlay's space; a camera's list would
    // project them again. The highest layer puts them above the rest of the overlay.
    if (!list.GetCamera() && !shown.lines.empty()) list.Add(shown, {.layer = std::numeric_limits<int>::max()});
});

const FrameStep expire(Phase::Present, [] {
    // A duration of 0 ends at the time of adding, so such a line goes at the first present step
    // after it. The negated comparison also removes a NaN end time, which would otherwise stay for
    // good.
    std::erase_if(Global<DebugLines>().lines, [](const TimedLine& line) { return !(line.endTime > Time::Now()); });
});

}  // namespace

void DebugDraw::Line(Vector3 start, Vector3 end, Color color, float duration) {
    std::vector<TimedLine>& lines = Global<DebugLines>().lines;
    if (!Application::IsEditor() || lines.size() >= MaxLines) return;
    lines.push_back({start, end, Color32(color), Time::Now() + duration});
}

void DebugDraw::WireSphere(Vector3 center, float radius, Color color) {
    for (int axis = 0; axis < Axes; ++axis) {
        const auto pointAt = [&](int segment) {
            const float angle = 2 * Pi * static_cast<float>(segment) / CircleSegments;
            Vector3 point = center;
            // One circle for each pair of axes: xy, yz and zx. The last segment ends at a full
            // turn, which closes the circle.
            point[axis] += radius * std::cos(angle);
            point[(axis + 1) % Axes] += radius * std::sin(angle);
            return point;
        };
        for (int segment = 0; segment < CircleSegments; ++segment) Line(pointAt(segment), pointAt(segment + 1), color);
    }
}

void DebugDraw::WireCube(Vector3 center, Vector3 size, Color color) {
    for (int axis = 0; axis < Axes; ++axis) {
        for (const Vector2 side : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
            Vector3 start = size / 2;
            // The four sides choose the edges parallel to the axis, twelve over all three. For
            // axis 0, size (2, 2, 2) and side (-1, 1), the edge runs from (1, -1, 1) to (-1, -1,
            // 1).
            start[(axis + 1) % Axes] *= side.x;
            start[(axis + 2) % Axes] *= side.y;
            Vector3 end = start;
            end[axis] = -end[axis];
            Line(center + start, center + end, color);
        }
    }
}

}  // namespace Orvid
