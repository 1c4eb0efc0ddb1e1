/*
 * Ties two UI elements to the polygon collider on their own object. PolygonDrawLine rebuilds its
 * mesh from the collider's points, while UIPolygon uses the collider to decide whether a screen
 * point hits it.
 */
#include "second/map/PolygonGraphics.h"

#include "platform/render/Camera.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(PolygonDrawLine, "Zelkin.PolygonDrawLine");
ORVID_CLASS(UIPolygon, "Zelkin.UIPolygon");

void PolygonDrawLine::Describe(Class<PolygonDrawLine>& type) {
    type.Base<UI::MaskableGraphic>()
        .Field("polygon", &PolygonDrawLine::polygon, Stored | Scripted)
        .Field("bReDraw", &PolygonDrawLine::bReDraw, Stored | Scripted);
}

void PolygonDrawLine::Start() {
    polygon = GetComponent<PolygonCollider2D>();
}

void PolygonDrawLine::Update() {
    // Asks for a new mesh each frame, so that changes to the collider's points show.
    SetVerticesDirty();
}

void PolygonDrawLine::OnPopulateMesh(MeshData& toFill) {
    toFill.Clear();
    if (!polygon || polygon->points.empty()) return;
    const std::vector<Vector2>& points = polygon->points;
    const size_t n = points.size();
    constexpr Vector2 Shift{0.01f, 0.01f};
    constexpr Color32 Red{255, 0, 0, 255};
    for (size_t i = 0; i < n; ++i) {
        toFill.vertices.push_back({.position = Vector3(points[i], 0), .color = Red});
        // The modulo closes the outline: the last point is joined to the first.
        toFill.vertices.push_back({.position = Vector3(points[(i + 1) % n] + Shift, 0), .color = Red});
    }
    const auto count = static_cast<uint32_t>(2 * n);
    for (uint32_t i = 0; i < count; ++i) {
        // Each vertex starts a triangle with the two after it, wrapping at the end. Three points
        // give six vertices and six triangles, the last being 5, 0, 1.
        toFill.indices.insert(toFill.indices.end(), {i, (i + 1) % count, (i + 2) % count});
    }
}

void UIPolygon::Describe(Class<UIPolygon>& type) {
    type.Base<UI::Image>().Property("polygon", &UIPolygon::Polygon);
}

PolygonCollider2D* UIPolygon::Polygon() {
    if (!polygon) polygon = GetComponent<PolygonCollider2D>();
    return polygon.Get();
}

bool UIPolygon::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) {
    const PolygonCollider2D* shape = Polygon();
    if (!shape) return false;
    // Without a camera the screen point is used as the world point unchanged.
    const Vector3 world = camera ? camera->ScreenToWorldPoint(Vector3(screenPoint, 0)) : Vector3(screenPoint, 0);
    return shape->OverlapPoint(Vector2(world.x, world.y));
}

}  // namespace Zelkin
