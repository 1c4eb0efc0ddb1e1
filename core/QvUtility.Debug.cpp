// Debug drawing.
#include "core/QvUtility.h"
#include "platform/render/DebugDraw.h"

namespace Morvane {
namespace {

constexpr size_t MaxGridLines = 100'000;

Vector3 Raised(Vector3 point, float offsetY) {
    return point + Vector3(0, offsetY, 0);
}

// The first line, and copies of it one step apart for as long as they lie within the span.
void DrawParallels(Vector3 start, Vector3 end, Vector3 direction, float step, float span, Color color, float duration) {
    const int last = TruncateToInt(span / step);
    CheckCount(std::max(last, 0), MaxGridLines);
    for (int i = 0; i <= last; ++i) {
        const Vector3 shift = direction * (static_cast<float>(i) * step);
        DebugDraw::Line(start + shift, end + shift, color, duration);
    }
}

}  // namespace

void QvUtility::UDrawRay(Vector3 start, Vector3 dir, Color color, float duration) {
    DebugDraw::Line(start, start + dir, color, duration);
}

void QvUtility::UDrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    DebugDraw::Line(start, end, color, duration);
}

void QvUtility::UDrawRect(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 v4, Color color, float duration) {
    for (const auto& [from, to] : {std::pair(v1, v2), std::pair(v2, v3), std::pair(v3, v4), std::pair(v4, v1)}) {
        DebugDraw::Line(from, to, color, duration);
    }
}

void QvUtility::UDrawRectByPosHoldY(Vector3 vCenter, float rectRadius, Color color, float duration) {
    const float left = vCenter.x - rectRadius, right = vCenter.x + rectRadius;
    const float near = vCenter.z - rectRadius, far = vCenter.z + rectRadius;
    UDrawRect({left, 0, near}, {right, 0, near}, {right, 0, far}, {left, 0, far}, color, duration);
}

void QvUtility::UDrawGrid(float gridRadius, Vector3 vLeftTop, Vector3 vLeftBottom, Vector3 vRightTop,
                          Vector3 vRightBottom, Color color, float duration) {
    DrawParallels({vLeftTop.x, 0, vLeftTop.z}, {vLeftTop.x, 0, vLeftBottom.z}, {1, 0, 0}, gridRadius,
                  vRightTop.x - vLeftTop.x, color, duration);
    DrawParallels({vLeftBottom.x, 0, vLeftBottom.z}, {vRightBottom.x, 0, vLeftBottom.z}, {0, 0, 1}, gridRadius,
                  vLeftTop.z - vLeftBottom.z, color, duration);
}

void QvUtility::GizmosDrawWireSphere(Vector3 center, float radius, Color color, float offsetY) {
    DebugDraw::WireSphere(Raised(center, offsetY), radius, color);
}

void QvUtility::GizmosDrawWireCube(Vector3 center, Vector3 size, Color color, float offsetY) {
    DebugDraw::WireCube(Raised(center, offsetY), size, color);
}

void QvUtility::GizmosDrawRect(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 v4, Color color, float offsetY) {
    UDrawRect(Raised(v1, offsetY), Raised(v2, offsetY), Raised(v3, offsetY), Raised(v4, offsetY), color, 0);
}

}  // namespace Morvane
