// Rectangles, boxes and rays.
#pragma once

#include "platform/base/Vector.h"

namespace Orvid {

// From its lowest corner; y points up.
struct Rectangle {
    float x = 0, y = 0, width = 0, height = 0;

    // The corners are not sorted: a min above max gives a negative size, and such a rectangle
    // contains no point.
    static constexpr Rectangle FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    // The lower edges belong to the rectangle, the upper ones do not.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    // Rectangles that only touch do not overlap: with x from 0 to 2 and from 2 to 4, the test 2 <
    // 2 fails.
    constexpr bool Overlaps(Rectangle o) const { return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax(); }

    friend constexpr bool operator==(Rectangle, Rectangle) = default;
};

// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // Half the size.

    constexpr Bounds() = default;
    // Takes the whole size and stores half: a size of 2 becomes an extent of 1.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {min + (max - min) / 2, max - min}; }

    constexpr Vector3 Size() const { return extents * 2; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr bool Contains(Vector3 point) const {
        // Clamping a point to the box leaves it unchanged just when it lies inside. Points on the
        // faces count, unlike those on a rectangle's upper edges.
        return Vector3::Max(Min(), Vector3::Min(Max(), point)).IsExactly(point);
    }
    // The old box stays covered, even one without size: a box of size zero at the origin that
    // takes in (4, 0, 0) gets the center (2, 0, 0) and the extents (2, 0, 0).
    constexpr void Encapsulate(Vector3 point) {
        *this = FromMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // Of length 1.

    // The distance is in units of length only while direction has length 1, which nothing here
    // enforces. A negative one lies behind the origin.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Orvid
