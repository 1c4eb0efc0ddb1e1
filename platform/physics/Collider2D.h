// Flat shapes in the world's x and y, for queries only. A collider follows its transform at once, and Physics2D finds
// it while it is active and enabled.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

class Collider2D : public Behaviour {
public:
    static void Describe(Class<Collider2D>& type);

    // Around it, in the world, flat at its transform's z.
    virtual Bounds GetBounds() const = 0;
    // False while it is not active and enabled.
    bool OverlapPoint(Vector2 worldPoint) const { return IsActiveAndEnabled() && Contains(worldPoint); }
    // How far it is from a point outside to the outline, along a direction of length 1.
    virtual std::optional<float> DistanceToOutline(Vector2 origin, Vector2 direction) const = 0;

    bool isTrigger = false;
    Vector2 offset;

protected:
    virtual bool Contains(Vector2 worldPoint) const = 0;

private:
    void OnEnable() final;
    void OnDisable() final;
};

// Stays round: the larger scale counts.
class CircleCollider2D final : public Collider2D {
public:
    static void Describe(Class<CircleCollider2D>& type);

    Bounds GetBounds() const override;
    std::optional<float> DistanceToOutline(Vector2 origin, Vector2 direction) const override;

    float radius = 0.5f;

private:
    bool Contains(Vector2 worldPoint) const override;
    Vector2 WorldCenter() const;
    float WorldRadius() const;
};

// A shape with straight edges.
class OutlineCollider2D : public Collider2D {
public:
    Bounds GetBounds() const final;
    std::optional<float> DistanceToOutline(Vector2 origin, Vector2 direction) const final;

private:
    // Its corners in order, before the offset and the transform.
    virtual std::vector<Vector2> Outline() const = 0;

    bool Contains(Vector2 worldPoint) const final;
    std::vector<Vector2> WorldOutline() const;
};

class BoxCollider2D final : public OutlineCollider2D {
public:
    static void Describe(Class<BoxCollider2D>& type);

    Vector2 size = Vector2::One();

private:
    std::vector<Vector2> Outline() const override;
};

// It may be concave.
class PolygonCollider2D final : public OutlineCollider2D {
public:
    static void Describe(Class<PolygonCollider2D>& type);

    std::vector<Vector2> points;

private:
    std::vector<Vector2> Outline() const override { return points; }
};

}  // namespace Orvid
