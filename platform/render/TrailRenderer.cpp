/*
 * Records where the object has been and draws it as a ribbon. Each LateUpdate drops old points
 * from the back and may add one at the front; DrawWith spreads width and colour over what is left.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/Ribbon.h"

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
    // Otherwise the ribbon would stretch from the old place to wherever the object is enabled
    // again.
    Clear();
}

void TrailRenderer::LateUpdate() {
    // Points lie in order of age, so checking the last is enough. Stopping below MaxPoints leaves
    // room for the one added next.
    while (!points.empty() && (Time::Now() - points.back().madeAt > time || points.size() >= MaxPoints))
        points.pop_back();
    const Vector3 position = GetTransform().Position();
    // The comparison is strict and the limit at least 0, so an object at rest adds no points.
    if (points.empty() || Vector3::Distance(position, points.front().position) > std::max(minVertexDistance, 0.0f))
        points.push_front({position, Time::Now()});
}

void TrailRenderer::DrawWith(Painter& painter, Material* material) {
    // A single point would also make `last` 0, and the division below needs it positive.
    if (points.size() < 2) return;
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(points.size());
    const float last = static_cast<float>(points.size() - 1);
    for (const Point& point : points) {
        // Goes by index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1.
        const float along = static_cast<float>(ribbon.size()) / last;
        ribbon.push_back({point.position, Lerp(startWidth, endWidth, along), Lerp(startColor, endColor, along)});
    }
    painter.Draw(BuildRibbon(ribbon), Matrix(), {material});
}

}  // namespace Orvid
