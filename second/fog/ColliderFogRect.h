// Rectangles of fog cells, such as the cells under a collider, with the edge tests that line of sight needs.
// Edges are inclusive: a rectangle at x with size 2 spans the cells x, x + 1 and x + 2.
#pragma once

#include <vector>

#include "platform/types/Entity.h"
#include "second/fog/FogOfWarTypes.h"

namespace Orvid {
class Collider;
class Collider2D;
template <class T>
class Class;
}  // namespace Orvid

namespace Quilm {

class FogOfWar;

struct ColliderFogRect {
    static void Describe(Orvid::Class<ColliderFogRect>& type);

    ColliderFogRect() = default;
    ColliderFogRect(Vector2i position, Vector2i size) : position(position), size(size) {}
    // The cells under the collider's bounds in that fog component's map.
    ColliderFogRect(const Orvid::Collider& collider, const FogOfWar& fow);
    ColliderFogRect(const Orvid::Collider2D& collider, const FogOfWar& fow);

    // Edges and sizes wrap as int32 arithmetic does; the tests compare without wrapping.
    int xMin() const { return position.x; }
    int xMax() const { return WrappingAdd(position.x, size.x); }
    int yMin() const { return position.y; }
    int yMax() const { return WrappingAdd(position.y, size.y); }
    // Moves the edge; the opposite edge stays.
    void SetXMin(int value);
    void SetYMin(int value);
    // Changes the size only.
    void SetXMax(int value) { size.x = WrappingSubtract(value, position.x); }
    void SetYMax(int value) { size.y = WrappingSubtract(value, position.y); }
    Orvid::Vector2 center() const { return position.vector2() + size.vector2() * 0.5f; }

    bool Contains(Vector2i p) const;
    // Wholly inside, edges included.
    bool Contains(const ColliderFogRect& other) const;
    bool ContainsCircle(Vector2i p, int r) const;
    // Pushes each edge that lies beyond the point out to the circle's edge.
    void ExtendToCircleEdge(Vector2i p, int radius);

    friend bool operator==(const ColliderFogRect&, const ColliderFogRect&) = default;

    Vector2i position, size;
};

struct ColliderFogRectList {
    static void Describe(Orvid::Class<ColliderFogRectList>& type);

    // One rectangle for each collider, in this list's fog component's cells. Throws without a fog component.
    void Add(const std::vector<Orvid::Handle<Orvid::Collider>>& colliders);
    void Add(const std::vector<Orvid::Handle<Orvid::Collider2D>>& colliders);
    bool Contains(Vector2i p) const;
    // Drops every rectangle that another one holds; of equal rectangles the first stays.
    void Optimise();
    void ExtendToCircleEdge(Vector2i p, int radius);

    std::vector<ColliderFogRect> rects;
    Orvid::Handle<FogOfWar> fogOfWar;
};

}  // namespace Quilm
