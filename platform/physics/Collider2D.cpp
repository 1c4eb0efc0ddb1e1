/*
 * Answers point, ray and bounds queries for flat shapes, which join the list in Physics2D when
 * enabled and leave it when disabled. Circles work from a world center and radius. Shapes with
 * straight edges supply only their local corners; OutlineCollider2D turns those into world corners
 * on every query and does the rest, so a new shape of that kind needs just an Outline.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

ORVID_CLASS(Collider2D, "Orvid.Collider2D");
ORVID_CLASS(CircleCollider2D, "Orvid.CircleCollider2D");
ORVID_CLASS(BoxCollider2D, "Orvid.BoxCollider2D");
ORVID_CLASS(PolygonCollider2D, "Orvid.PolygonCollider2D");

void Collider2D::Describe(Class<Collider2D>& type) {
    type.Base<Behaviour>()
        .Field("isTrigger", &Collider2D::isTrigger, Stored | Scripted)
        .Field("offset", &Collider2D::offset, Stored | Scripted)
        .Property("bounds", &Collider2D::GetBounds)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
}

void Collider2D::OnEnable() {
    Physics2D::Colliders().emplace_back(this);
}

void Collider2D::OnDisable() {
    std::erase(Physics2D::Colliders(), this);
}

void CircleCollider2D::Describe(Class<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius, Stored | Scripted);
}

Bounds CircleCollider2D::GetBounds() const {
    return {Vector3(WorldCenter(), GetTransform().Position().z), Vector3(2, 2, 0) * WorldRadius()};
}

std::optional<float> CircleCollider2D::DistanceToOutline(Vector2 origin, Vector2 direction) const {
    // The circle is treated as a sphere cut through its center by the ray's plane, so a ray that
    // starts inside gets no distance here either.
    return DistanceToSphere({Vector3(origin), Vector3(direction)}, Vector3(WorldCenter()), WorldRadius());
}

bool CircleCollider2D::Contains(Vector2 worldPoint) const {
    // A point exactly on the rim counts as inside.
    return Vector2::Distance(worldPoint, WorldCenter()) <= WorldRadius();
}

Vector2 CircleCollider2D::WorldCenter() const {
    return Vector2(GetTransform().TransformPoint(Vector3(offset)));
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 radii = GetTransform().LossyScale() * radius;
    return std::max(std::abs(radii.x), std::abs(radii.y));
}

Bounds OutlineCollider2D::GetBounds() const {
    const Vector3 position = GetTransform().Position();
    const std::vector<Vector2> corners = WorldOutline();
    // Starts from a corner and not from the position, which may lie outside the shape and would
    // stretch the bounds. Without corners the result is an empty box at the position.
    Bounds bounds(corners.empty() ? position : Vector3(corners.front(), position.z), {});
    for (const Vector2 corner : corners) bounds.Encapsulate(Vector3(corner, position.z));
    return bounds;
}

std::optional<float> OutlineCollider2D::DistanceToOutline(Vector2 origin, Vector2 direction) const {
    const std::vector<Vector2> corners = WorldOutline();
    std::optional<float> nearest;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first and so closes the outline.
        const Vector2 edge = corners[(i + 1) % corners.size()] - corners[i];
        const float slant = Cross(direction, edge);
        // Parallel edges have no single crossing. Repeated corners, whose edge has no length, are
        // skipped here too.
        if (slant == 0) continue;
        // Solves for the crossing of ray and edge. From (0, 0) along (1, 0), the edge from (3, -1)
        // to (3, 1) has slant 2, distance 6 / 2 = 3 and alongEdge 1 / 2, so it is hit halfway.
        const float distance = Cross(corners[i] - origin, edge) / slant;
        const float alongEdge = Cross(corners[i] - origin, direction) / slant;
        if (alongEdge >= 0 && alongEdge <= 1 && distance >= 0 && distance < nearest.value_or(Infinity))
            nearest = distance;
    }
    return nearest;
}

// A point is inside when an odd number of edges pass to its right.
bool OutlineCollider2D::Contains(Vector2 worldPoint) const {
    const std::vector<Vector2> corners = WorldOutline();
    bool isInside = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 from = corners[i], to = corners[(i + 1) % corners.size()];
        // A corner level with the point counts as below it, so an outline passing through that
        // corner is counted once, not twice. Level edges are skipped as well, which keeps the
        // division below from being by 0.
        if ((from.y > worldPoint.y) == (to.y > worldPoint.y)) continue;
        // For the point (0, 0) in a square from -1 to 1, the right edge crosses at x = 1 and flips
        // the result, and the left one at -1 does not: one flip, so inside.
        isInside ^= worldPoint.x < LerpUnclamped(from.x, to.x, (worldPoint.y - from.y) / (to.y - from.y));
    }
    return isInside;
}

std::vector<Vector2> OutlineCollider2D::WorldOutline() const {
    std::vector<Vector2> corners = Outline();
    // The offset is added before the transform, so it turns and scales with the object.
    for (Vector2& corner : corners) corner = Vector2(GetTransform().TransformPoint(Vector3(corner + offset)));
    return corners;
}

void BoxCollider2D::Describe(Class<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size, Stored | Scripted);
}

std::vector<Vector2> BoxCollider2D::Outline() const {
    // The corners must follow the outline around; swapping two would make edges cross.
    const Vector2 half = size / 2;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void PolygonCollider2D::Describe(Class<PolygonCollider2D>& type) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points, Stored | Scripted);
}

}  // namespace Orvid
