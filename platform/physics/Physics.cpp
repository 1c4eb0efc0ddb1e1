/*
 * Answers ray and point queries in 3D and 2D by walking a list of colliders, one list for each
 * dimension. A query hands Query a test for a single collider; Query filters by layer and distance
 * and sorts, and the queries for a single result take the front of what it returns. The lists are
 * shared state that Collider and Collider2D reach as friends, and the order within them settles
 * ties.
 */
#include "platform/physics/Physics.h"

#include "platform/base/Statics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// What `test` finds of each collider on the mask's layers, within the distance, nearest first.
template <class Hit, class C, class Test>
std::vector<Hit> Query(const std::vector<Handle<C>>& colliders, float maxDistance, int mask, Test test) {
    std::vector<Hit> hits;
    // The test runs while the list is being walked, so it must not add to the list or remove from
    // it: that would invalidate the loop.
    for (const Handle<C>& collider : colliders) {
        if (!collider || !Layers::IsInMask(collider->Owner().Layer(), mask)) continue;
        const std::optional<Hit> hit = test(*collider);
        // A NaN distance fails this comparison too, so it cannot get into the sort, which needs a
        // consistent order.
        if (hit && hit->distance <= maxDistance) hits.push_back(*hit);
    }
    std::ranges::stable_sort(hits, {}, &Hit::distance);
    return hits;
}

template <class Hit>
std::optional<Hit> First(const std::vector<Hit>& hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

template <class Hit>
Class<Hit>& DescribeHit(Class<Hit>& type) {
    return type.Field("collider", &Hit::collider).Field("point", &Hit::point).Field("distance", &Hit::distance);
}

}  // namespace

ORVID_CLASS(Physics, "Orvid.Physics");
ORVID_CLASS(Physics2D, "Orvid.Physics2D");
ORVID_CLASS_WITH(RaycastHit, "Orvid.RaycastHit",
                 [](Class<RaycastHit>& type) { DescribeHit(type).Field("normal", &RaycastHit::normal); });
ORVID_CLASS_WITH(RaycastHit2D, "Orvid.RaycastHit2D", DescribeHit<RaycastHit2D>);

void Physics::Describe(Class<Physics>& type) {
    // A function pointer carries no default arguments, so those of the header are given again
    // here; the two must be kept alike.
    const Defaults unlimited(Infinity, Layers::EveryLayer);
    type.StaticMethod("Raycast", &Raycast, unlimited).StaticMethod("RaycastAll", &RaycastAll, unlimited);
}

std::optional<RaycastHit> Physics::Raycast(Ray ray, float maxDistance, int mask) {
    return First(RaycastAll(ray, maxDistance, mask));
}

std::vector<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, int mask) {
    ray.direction = ray.direction.Normalized();
    return Query<RaycastHit>(Colliders(), maxDistance, mask, [&](Collider& collider) -> std::optional<RaycastHit> {
        const std::optional<Collider::Entry> entry = collider.Intersect(ray);
        if (!entry) return std::nullopt;
        return RaycastHit{collider, ray.GetPoint(entry->distance), entry->normal, entry->distance};
    });
}

std::vector<Handle<Collider>>& Physics::Colliders() {
    // A local type of its own keeps this list apart from every other Global that is a vector of
    // the same handles.
    struct Enabled : std::vector<Handle<Collider>> {};
    return Global<Enabled>();
}

void Physics2D::Describe(Class<Physics2D>& type) {
    const Defaults unlimited(Infinity, Layers::EveryLayer);
    type.StaticMethod("OverlapPoint", &OverlapPoint, Defaults(Layers::EveryLayer))
        .StaticMethod("Raycast", &Raycast, unlimited)
        .StaticMethod("GetRayIntersectionAll", &GetRayIntersectionAll, unlimited);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int mask) {
    const auto test = [&](Collider2D& collider) -> std::optional<RaycastHit2D> {
        if (!collider.OverlapPoint(point)) return std::nullopt;
        // The z takes the place of a distance, so the sort brings the lowest to the front: -3
        // comes before 2.
        return RaycastHit2D{collider, point, collider.GetTransform().Position().z};
    };
    return First(Query<RaycastHit2D>(Colliders(), Infinity, mask, test)).value_or(RaycastHit2D()).collider.Get();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, int mask) {
    direction = direction.Normalized();
    const auto test = [&](Collider2D& collider) -> std::optional<RaycastHit2D> {
        // An optional, so the test below asks whether there is a distance at all; the 0 of a ray
        // that starts inside still counts as a hit.
        const auto distance = collider.OverlapPoint(origin) ? 0.0f : collider.DistanceToOutline(origin, direction);
        if (!distance) return std::nullopt;
        return RaycastHit2D{collider, origin + direction * *distance, *distance};
    };
    return First(Query<RaycastHit2D>(Colliders(), maxDistance, mask, test));
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Ray ray, float maxDistance, int mask) {
    ray.direction = ray.direction.Normalized();
    // Such a ray stays at one z, and the division below would be by zero.
    if (ray.direction.z == 0) return {};
    const auto test = [&](Collider2D& collider) -> std::optional<RaycastHit2D> {
        // Measured along the ray, not in depth: from z -10 with direction (0, 0.6, 0.8), a
        // collider at z 0 is 10 / 0.8 = 12.5 away. A negative result means that the collider lies
        // behind the origin.
        const float distance = (collider.GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        const Vector2 point(ray.GetPoint(distance));
        if (distance < 0 || !collider.OverlapPoint(point)) return std::nullopt;
        return RaycastHit2D{collider, point, distance};
    };
    return Query<RaycastHit2D>(Colliders(), maxDistance, mask, test);
}

std::vector<Handle<Collider2D>>& Physics2D::Colliders() {
    struct Enabled : std::vector<Handle<Collider2D>> {};
    return Global<Enabled>();
}

}  // namespace Orvid
