// Solid shapes in space, for queries only: nothing moves or collides by itself. A collider follows its transform at
// once, and Physics finds it while it is active and enabled.
#pragma once

#include <optional>

#include "platform/base/Geometry.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

class Collider : public Behaviour {
public:
    // Where a ray enters a shape.
    struct Entry {
        float distance = 0;
        Vector3 normal;
    };

    static void Describe(Class<Collider>& type);

    // Around it, in the world.
    virtual Bounds GetBounds() const = 0;
    // Empty when the ray misses it or starts inside it.
    virtual std::optional<Entry> Intersect(const Ray& ray) const = 0;

    bool isTrigger = false;
    Vector3 center;

private:
    void OnEnable() final;
    void OnDisable() final;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Class<BoxCollider>& type);

    Bounds GetBounds() const override;
    std::optional<Entry> Intersect(const Ray& ray) const override;

    Vector3 size = Vector3::One();
};

// Stays round: the largest scale counts.
class SphereCollider final : public Collider {
public:
    static void Describe(Class<SphereCollider>& type);

    Bounds GetBounds() const override;
    std::optional<Entry> Intersect(const Ray& ray) const override;

    float radius = 0.5f;

private:
    float WorldRadius() const;
};

// Empty when the ray misses the sphere or starts inside it.
std::optional<float> DistanceToSphere(const Ray& ray, Vector3 center, float radius);

}  // namespace Orvid
