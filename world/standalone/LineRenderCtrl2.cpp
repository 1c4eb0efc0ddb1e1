/*
 * Samples a straight line or a curve between two transforms and hands the points to the line
 * renderer on the same object. Awake finds and sizes the renderer; Update then rebuilds the whole
 * point list from the current local positions. Both ask Segments first, so an unusable nodeCount
 * leaves the renderer untouched.
 */
#include "world/standalone/LineRenderCtrl2.h"

#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

using namespace Orvid;

ORVID_CLASS(LineRenderCtrl2, "LineRenderCtrl2");

void LineRenderCtrl2::Describe(Class<LineRenderCtrl2>& type) {
    using Self = LineRenderCtrl2;
    type.Base<Behaviour>()
        .Field("startPoint", &Self::startPoint, Stored)
        .Field("endPoint", &Self::endPoint, Stored)
        .Field("rotPoint", &Self::rotPoint, Stored)
        .Field("nodeCount", &Self::nodeCount, Stored)
        .Field("lineRenderer", &Self::lineRenderer, Stored);
}

int LineRenderCtrl2::Segments() const {
    // The upper bound is strict because the line needs one position more than it has segments: 20
    // segments take 21.
    return nodeCount > 0 && nodeCount < LineRenderer::MaxPositions ? nodeCount : 0;
}

void LineRenderCtrl2::Awake() {
    lineRenderer = GetComponent<LineRenderer>();
    if (lineRenderer && Segments() > 0) lineRenderer->SetPositionCount(Segments() + 1);
}

void LineRenderCtrl2::Update() {
    const int segments = Segments();
    if (!startPoint || !endPoint || !lineRenderer || segments == 0) return;
    const Vector3 start = startPoint->LocalPosition(), end = endPoint->LocalPosition();
    std::vector<Vector3> points(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        if (!rotPoint) {
            points[static_cast<size_t>(i)] = Lerp(start, end, t);
            continue;
        }
        const Vector3 top = rotPoint->LocalPosition();
        // Blending two blends gives a quadratic Bezier curve: from (0, 0) by (1, 2) to (2, 0), t =
        // 0.5 mixes (0.5, 1) and (1.5, 1) into (1, 1).
        points[static_cast<size_t>(i)] = Lerp(Lerp(start, top, t), Lerp(top, end, t), t);
    }
    lineRenderer->SetPositions(std::move(points));
}
