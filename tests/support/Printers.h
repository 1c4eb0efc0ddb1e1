// How the maths types appear in failure messages, and a matcher that compares them with a tolerance.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace Orvid {

inline void PrintTo(Vector2 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Color c, std::ostream* out) {
    *out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(Color32 c, std::ostream* out) {
    *out << "RGBA(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}
inline void PrintTo(Rectangle r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " by " << r.height << ")";
}

}  // namespace Orvid

namespace Testing {

MATCHER_P2(IsWithin, tolerance, expected, "") {
    return (arg - expected).Magnitude() <= tolerance;
}

// For vectors and colours.
template <class V>
auto IsNear(V expected, float tolerance = 0.001f) {
    return IsWithin(tolerance, expected);
}

}  // namespace Testing
