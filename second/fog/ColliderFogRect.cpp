/*
 * Turns collider bounds into rectangles of fog cells and answers edge-inclusive tests on them.
 * Both the collider constructors and the list's Add methods go through CellsUnder, which relies on
 * the fog component to convert world positions to cells. A list needs its fogOfWar set before Add;
 * the tests, Optimise and ExtendToCircleEdge work on the stored rectangles alone and need no fog
 * component.
 */
#include "second/fog/ColliderFogRect.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/types/Class.h"
#include "second/fog/FogOfWar.h"

namespace Quilm {

using Orvid::Class;

namespace {

// The size is the difference between the two corner cells, not a count of cells: bounds from cell
// (3, 4) to cell (5, 9) give position (3, 4) and size (2, 5). The cells are not clamped to the
// map, so a rectangle may reach beyond it.
ColliderFogRect CellsUnder(Orvid::Bounds bounds, const FogOfWar& fow) {
    const Vector2i low = fow.WorldPositionToFogPosition(bounds.Min());
    return {low, fow.WorldPositionToFogPosition(bounds.Max()) - low};
}

template <class C>
void AddEach(ColliderFogRectList& list, const std::vector<Orvid::Handle<C>>& colliders) {
    const FogOfWar* fow = list.fogOfWar.Get();
    // Thrown before the loop, so a failed Add leaves rects unchanged, and an empty collider list
    // still needs a fog component.
    if (!fow) throw Orvid::Error("the rectangle list has no fog component");
    for (const auto& collider : colliders) list.rects.push_back(CellsUnder(collider->GetBounds(), *fow));
}

}  // namespace

ORVID_CLASS(ColliderFogRect, "Quilm.ColliderFogRect");
ORVID_CLASS(ColliderFogRectList, "Quilm.ColliderFogRectList");

// The edges are registered as properties because they are worked out from position and size;
// center has no setter. Contains has two forms, so Overload has to pick each by its parameter
// type.
void ColliderFogRect::Describe(Class<ColliderFogRect>& type) {
    type.Constructor<Vector2i, Vector2i>(Orvid::Defaults(Vector2i(), Vector2i()))
        .Factory([](Orvid::Collider& collider, FogOfWar& fow) { return ColliderFogRect(collider, fow); })
        .Factory([](Orvid::Collider2D& collider, FogOfWar& fow) { return ColliderFogRect(collider, fow); })
        .Field("position", &ColliderFogRect::position)
        .Field("size", &ColliderFogRect::size)
        .Property("xMin", &ColliderFogRect::xMin, &ColliderFogRect::SetXMin)
        .Property("xMax", &ColliderFogRect::xMax, &ColliderFogRect::SetXMax)
        .Property("yMin", &ColliderFogRect::yMin, &ColliderFogRect::SetYMin)
        .Property("yMax", &ColliderFogRect::yMax, &ColliderFogRect::SetYMax)
        .Property("center", &ColliderFogRect::center)
        .Method("Contains", Orvid::Overload<Vector2i>(&ColliderFogRect::Contains))
        .Method("Contains", Orvid::Overload<const ColliderFogRect&>(&ColliderFogRect::Contains))
        .Method("ContainsCircle", &ColliderFogRect::ContainsCircle)
        .Method("ExtendToCircleEdge", &ColliderFogRect::ExtendToCircleEdge);
}

void ColliderFogRectList::Describe(Class<ColliderFogRectList>& type) {
    type.Constructor<>()
        .Field("rects", &ColliderFogRectList::rects)
        .Field("fogOfWar", &ColliderFogRectList::fogOfWar)
        .Method("Add", Orvid::Overload<const std::vector<Orvid::Handle<Orvid::Collider>>&>(&ColliderFogRectList::Add))
        .Method("Add", Orvid::Overload<const std::vector<Orvid::Handle<Orvid::Collider2D>>&>(&ColliderFogRectList::Add))
        .Method("Contains", &ColliderFogRectList::Contains)
        .Method("Optimise", &ColliderFogRectList::Optimise)
        .Method("ExtendToCircleEdge", &ColliderFogRectList::ExtendToCircleEdge);
}

ColliderFogRect::ColliderFogRect(const Orvid::Collider& collider, const FogOfWar& fow)
    : ColliderFogRect(CellsUnder(collider.GetBounds(), fow)) {}

ColliderFogRect::ColliderFogRect(const Orvid::Collider2D& collider, const FogOfWar& fow)
    : ColliderFogRect(CellsUnder(collider.GetBounds(), fow)) {}

void ColliderFogRectList::Add(const std::vector<Orvid::Handle<Orvid::Collider>>& colliders) {
    AddEach(*this, colliders);
}

void ColliderFogRectList::Add(const std::vector<Orvid::Handle<Orvid::Collider2D>>& colliders) {
    AddEach(*this, colliders);
}

void ColliderFogRect::SetXMin(int value) {
    // Read before position moves, since xMax is derived from it. With position 2 and size 3 the
    // right edge is 5, so SetXMin(4) leaves size 1. A value past the right edge gives a negative
    // size, and such a rectangle contains no point.
    int right = xMax();
    position.x = value;
    size.x = WrappingSubtract(right, value);
}

void ColliderFogRect::SetYMin(int value) {
    int top = yMax();
    position.y = value;
    size.y = WrappingSubtract(top, value);
}

bool ColliderFogRect::Contains(Vector2i p) const {
    return xMin() <= p.x && p.x <= xMax() && yMin() <= p.y && p.y <= yMax();
}

bool ColliderFogRect::Contains(const ColliderFogRect& other) const {
    return xMin() <= other.xMin() && other.xMax() <= xMax() && yMin() <= other.yMin() && other.yMax() <= yMax();
}

bool ColliderFogRect::ContainsCircle(Vector2i p, int r) const {
    // Widened to 64 bits so that adding or subtracting the radius cannot wrap near the int32
    // limits. Testing the circle's four outermost points is enough for an upright rectangle.
    const int64_t x = p.x, y = p.y;
    return x - r >= xMin() && x + r <= xMax() && y - r >= yMin() && y + r <= yMax();
}

// Each axis is handled alone, and an edge on the point or on its far side stays. For cells 3 to 8,
// a point at 5 and radius 10, the edges become -5 and 15.
void ColliderFogRect::ExtendToCircleEdge(Vector2i p, int radius) {
    if (xMin() < p.x) SetXMin(WrappingSubtract(p.x, radius));
    if (xMax() > p.x) SetXMax(WrappingAdd(p.x, radius));
    if (yMin() < p.y) SetYMin(WrappingSubtract(p.y, radius));
    if (yMax() > p.y) SetYMax(WrappingAdd(p.y, radius));
}

bool ColliderFogRectList::Contains(Vector2i p) const {
    return std::ranges::any_of(rects, [&](const ColliderFogRect& rect) { return rect.Contains(p); });
}

void ColliderFogRectList::Optimise() {
    // Each rectangle is compared with the full original list, not with kept, so the outcome does
    // not hang on what was dropped earlier. The cost grows with the square of the count. Only held
    // rectangles go, so Contains gives the same answers afterwards.
    std::vector<ColliderFogRect> kept;
    for (size_t i = 0; i < rects.size(); ++i) {
        bool held = false;
        for (size_t j = 0; j < rects.size() && !held; ++j) {
            // An equal rectangle only removes those after it, so that one of them stays.
            held = j != i && rects[j].Contains(rects[i]) && (j < i || rects[j] != rects[i]);
        }
        if (!held) kept.push_back(rects[i]);
    }
    rects = std::move(kept);
}

void ColliderFogRectList::ExtendToCircleEdge(Vector2i p, int radius) {
    for (auto& rect : rects) rect.ExtendToCircleEdge(p, radius);
}

}  // namespace Quilm
