// Queries of the colliders that are active and enabled, triggers among them, on the layers of a mask.
// Lists of hits have the nearest first; among equals, the collider that was enabled first.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Layers.h"

namespace Orvid {

struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point, normal;
    float distance = 0;
};

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    float distance = 0;
};

class Physics {
public:
    static void Describe(Class<Physics>& type);

    static std::optional<RaycastHit> Raycast(Ray ray, float maxDistance = Infinity, int mask = Layers::EveryLayer);
    static std::vector<RaycastHit> RaycastAll(Ray ray, float maxDistance = Infinity, int mask = Layers::EveryLayer);

private:
    friend class Collider;

    static std::vector<Handle<Collider>>& Colliders();
};

class Physics2D {
public:
    static void Describe(Class<Physics2D>& type);

    // The one with the lowest z; null when there is none.
    static Collider2D* OverlapPoint(Vector2 point, int mask = Layers::EveryLayer);
    // A ray within the plane. One that starts inside a collider hits it at distance 0.
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float maxDistance = Infinity,
                                               int mask = Layers::EveryLayer);
    // A ray through space, such as a camera's, against each collider at its transform's z.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Ray ray, float maxDistance = Infinity,
                                                           int mask = Layers::EveryLayer);

private:
    friend class Collider2D;

    static std::vector<Handle<Collider2D>>& Colliders();
};

}  // namespace Orvid
