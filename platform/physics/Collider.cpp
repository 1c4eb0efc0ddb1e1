/*
 * Gives boxes and spheres their world bounds and finds where a ray enters them. Enabling a
 * collider puts it in the list that Physics keeps, and disabling takes it out. No world shape is
 * stored: each query reads the transform anew, so there is nothing to refresh after a move.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Collider, "Orvid.Collider");
ORVID_CLASS(BoxCollider, "Orvid.BoxCollider");
ORVID_CLASS(SphereCollider, "Orvid.SphereCollider");

void Collider::Describe(Class<Collider>& type) {
    type.Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger, Stored | Scripted)
        .Field("center", &Collider::center, Stored | Scripted)
        .Property("bounds", &Collider::GetBounds);
}

void Collider::OnEnable() {
    Physics::Colliders().emplace_back(this);
}

void Collider::OnDisable() {
    std::erase(Physics::Colliders(), this);
}

void BoxCollider::Describe(Class<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size, Stored | Scripted);
}

Bounds BoxCollider::GetBounds() const {
    // Sums the absolute world edges of the box, which gives the upright box around a turned one. A
    // unit cube turned 45 degrees about z has edges (0.71, 0.71, 0), (-0.71, 0.71, 0) and (0, 0,
    // 1), so its bounds measure about 1.41 x 1.41 x 1.
    Vector3 worldSize;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 edge;
        edge[axis] = size[axis];
        edge = GetTransform().TransformVector(edge);
        worldSize += Vector3::Max(edge, -edge);
    }
    return {GetTransform().TransformPoint(center), worldSize};
}

// The ray is inside the box where it lies between the faces of all three axes.
std::optional<Collider::Entry> BoxCollider::Intersect(const Ray& ray) const {
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.InverseTransformDirection(ray.origin - transform.TransformPoint(center));
    const Vector3 direction = transform.InverseTransformDirection(ray.direction);
    // The scale goes into the extents and not into the ray, so distances stay in world units.
    const Vector3 extents = Vector3::Scale(size, transform.LossyScale()) / 2;
    if (!origin.IsFinite() || !extents.IsFinite()) return std::nullopt;

    Entry entry{.distance = -Infinity};
    float exit = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float extent = std::abs(extents[axis]);
        // A ray parallel to these faces never crosses them, and dividing by 0 is avoided: it
        // misses if it runs outside them, else this axis sets no limit.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > extent) return std::nullopt;
            continue;
        }
        const float side = -Sign(direction[axis]);
        // From x = -5 heading along +x at extent 1, side is -1: the near face is at distance 4 and
        // the far one at 6.
        const float toNearFace = (side * extent - origin[axis]) / direction[axis];
        exit = std::min(exit, (-side * extent - origin[axis]) / direction[axis]);
        // The last near face to be crossed is where the ray enters, so the largest distance wins
        // and brings its normal.
        if (toNearFace <= entry.distance) continue;
        entry = {.distance = toNearFace};
        entry.normal[axis] = side;
    }
    // Negative means that the box is behind or the ray starts inside; past exit, the ray left one
    // pair of faces before reaching another.
    if (entry.distance < 0 || entry.distance > exit) return std::nullopt;
    return Entry{entry.distance, transform.TransformDirection(entry.normal)};
}

void SphereCollider::Describe(Class<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius, Stored | Scripted);
}

Bounds SphereCollider::GetBounds() const {
    return {GetTransform().TransformPoint(center), Vector3::One() * (2 * WorldRadius())};
}

std::optional<Collider::Entry> SphereCollider::Intersect(const Ray& ray) const {
    const Vector3 worldCenter = GetTransform().TransformPoint(center);
    const std::optional<float> distance = DistanceToSphere(ray, worldCenter, WorldRadius());
    if (!distance) return std::nullopt;
    return Entry{*distance, (ray.GetPoint(*distance) - worldCenter).Normalized()};
}

float SphereCollider::WorldRadius() const {
    const Vector3 radii = GetTransform().LossyScale() * radius;
    return std::max({std::abs(radii.x), std::abs(radii.y), std::abs(radii.z)});
}

std::optional<float> DistanceToSphere(const Ray& ray, Vector3 center, float radius) {
    // Needs a direction of length 1. From the origin along x, with center (5, 3, 0) and radius 5,
    // toNearest is 5, the half chord squared 25 - 9 = 16 and the distance 5 - 4 = 1.
    const float toNearest = Vector3::Dot(center - ray.origin, ray.direction);
    const float halfChordSquared = radius * radius - (ray.GetPoint(toNearest) - center).SqrMagnitude();
    // Written as a negation so that NaN counts as a miss too.
    if (!(halfChordSquared >= 0)) return std::nullopt;
    const float distance = toNearest - std::sqrt(halfChordSquared);
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

}  // namespace Orvid
