// Draws a ribbon in the x-y plane along the way that its object has lately come.
#pragma once

#include <deque>

#include "platform/render/Renderer.h"

namespace Orvid {

class TrailRenderer final : public Renderer {
public:
    static void Describe(Class<TrailRenderer>& type);

    void Clear() { points.clear(); }
    int PositionCount() const { return static_cast<int>(points.size()); }

    float time = 5;  // Seconds that a point lasts.
    float minVertexDistance = 0.1f;
    // The start is at the object.
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White(), endColor = Color::White();

private:
    struct Point {
        Vector3 position;
        double madeAt;
    };

    void OnDisable() override;
    void LateUpdate() override;
    void DrawWith(Painter& painter, Material* material) override;

    std::deque<Point> points;  // The newest first.
};

}  // namespace Orvid
