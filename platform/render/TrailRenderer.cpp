#include "platform/render/TrailRenderer.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

constexpr size_t MaxPoints = 4096;

}  // namespace

ORVID_CLASS(TrailRenderer, "Orvid.TrailRenderer");

void TrailRenderer::Describe(Class<TrailRenderer>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Renderer>()
        .Field("time", &TrailRenderer::time, Both)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance, Both)
        .Field("startWidth", &TrailRenderer::startWidth, Both)
        .Field("endWidth", &TrailRenderer::endWidth, Both)
        .Field("startColor", &TrailRenderer::startColor, Both)
        .Field("endColor", &TrailRenderer::endColor, Both)
        .Property("positionCount", &TrailRenderer::PositionCount)
        .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    while (!points.empty() && (Time::Now() - points.back().madeAt > time || points.size() >= MaxPoints))
        points.pop_back();
    const Vector3 position = GetTransform().Position();
    if (points.empty() || Vector3::Distance(position, points.front().position) > std::max(minVertexDistance, 0.0f))
        points.push_front({position, Time::Now()});
}

void TrailRenderer::DrawWith(Painter& painter, Material* material) {
    if (points.size() < 2) return;
    const size_t last = points.size() - 1;
    // The two ends of the ribbon's cross-section at a point.
    const auto edgesAt = [&](size_t i) {
        const Vector2 heading(points[i == 0 ? 0 : i - 1].position - points[std::min(i + 1, last)].position);
        const float along = static_cast<float>(i) / static_cast<float>(last);
        const Vector3 side = Vector3(-heading.y, heading.x, 0).Normalized() * Lerp(startWidth, endWidth, along) / 2;
        const Color32 color(Lerp(startColor, endColor, along));
        return std::pair(Vertex{points[i].position - side, color, {along, 0}},
                         Vertex{points[i].position + side, color, {along, 1}});
    };
    MeshData ribbon;
    for (size_t i = 0; i < last; ++i) {
        const auto near = edgesAt(i), far = edgesAt(i + 1);
        ribbon.AddQuad(near.first, near.second, far.second, far.first);
    }
    painter.Draw(ribbon, Matrix(), {material});
}

}  // namespace Orvid
