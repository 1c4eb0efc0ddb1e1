// Draws a strip in the x-y plane through the points it is given, with a width and a colour at each point.
#pragma once

#include "platform/base/Curve.h"
#include "platform/base/Gradient.h"
#include "platform/render/Renderer.h"

namespace Orvid {

class LineRenderer final : public Renderer {
public:
    static void Describe(Class<LineRenderer>& type);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin. Throws for a negative count or one beyond MaxPositions.
    void SetPositionCount(int count);
    // Both throw for an index out of range.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& GetPositions() const { return positions; }
    void SetPositions(std::vector<Vector3> value);

    // Point i of n lies at i / (n - 1) along the line. Its width is the curve's value there, or, while the curve has no
    // keys, the start and end widths blended, times the multiplier in both cases; its colour likewise the gradient's or
    // the start and end colours blended.
    float WidthAt(int index) const;
    Color ColorAt(int index) const;

    static constexpr int MaxPositions = 1 << 16;

    // Positions in the world, or else in the object's own space, which then moves, turns and scales the whole line.
    bool useWorldSpace = true;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Curve widthCurve;
    Color startColor = Color::White(), endColor = Color::White();
    Gradient colorGradient;

private:
    void DrawWith(Painter& painter, Material* material) override;
    float Along(int index) const;

    std::vector<Vector3> positions{Vector3(), Vector3(0, 0, 1)};
};

}  // namespace Orvid
