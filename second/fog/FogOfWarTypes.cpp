/*
 * Implements the integer vectors' conversions, lengths and text form, and registers them and the
 * fog enums with the type system. Integer lengths are summed from 64-bit terms and then cut to 32
 * bits by `Wrap`. The float results build on one another: `normalized` divides by `magnitude`,
 * which takes the root of the wrapped `sqrMagnitude`, so a change to the integer sum reaches all
 * three.
 */
#include "second/fog/FogOfWarTypes.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/Math.h"
#include "platform/types/Class.h"

namespace Quilm {

using Orvid::Class;
using Orvid::Defaults;

namespace {

constexpr Orvid::Use Both = Orvid::Stored | Orvid::Scripted;

// False for nothing; anything else is compared as a vector of the same kind, and raises when it is not one.
template <class V>
bool SameVector(V self, const Orvid::Value& other) {
    return !other.IsNull() && other.As<V>() == self;
}

template <class V>
int32_t HashCode(V v) {
    // Keeps the low 32 bits of the hash, going through unsigned so that the top bit simply becomes
    // the sign.
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<V>()(v)));
}

void DescribeVector2i(Class<Vector2i>& type) {
    // Omitted constructor arguments become 0, and the factory makes a vector from a float one by
    // rounding. Operators registered under one name are told apart by their argument types, and
    // `__mul` is listed in both orders so that the number may stand on either side.
    type.Constructor<int32_t, int32_t>(Defaults(0, 0))
        .Factory([](Orvid::Vector2 value) { return Vector2i(value); })
        .Field("x", &Vector2i::x, Both)
        .Field("y", &Vector2i::y, Both)
        .Constant("zero", Vector2i::zero())
        .Constant("one", Vector2i::one())
        .Property("vector2", &Vector2i::vector2)
        .Property("perp", &Vector2i::perp)
        .Property("sqrMagnitude", &Vector2i::sqrMagnitude)
        .Property("magnitude", &Vector2i::magnitude)
        .Property("normalized", &Vector2i::normalized)
        .Property("manhattanMagnitude", &Vector2i::manhattanMagnitude)
        .Method("ToString", &Vector2i::ToString)
        .Method("Equals", &SameVector<Vector2i>)
        .Method("GetHashCode", [](Vector2i v) { return HashCode(v); })
        .StaticMethod("__add", [](Vector2i a, Vector2i b) { return a + b; })
        .StaticMethod("__add", [](Vector2i a, int32_t k) { return a + k; })
        .StaticMethod("__add", [](Vector2i a, Orvid::Vector2 b) { return a + b; })
        .StaticMethod("__sub", [](Vector2i a, Vector2i b) { return a - b; })
        .StaticMethod("__mul", [](Vector2i a, int32_t k) { return a * k; })
        .StaticMethod("__mul", [](int32_t k, Vector2i a) { return k * a; })
        .StaticMethod("__mul", [](Vector2i a, float k) { return a * k; })
        .StaticMethod("__mul", [](float k, Vector2i a) { return k * a; })
        .StaticMethod("__eq", [](Vector2i a, Vector2i b) { return a == b; });
}

void DescribeVector3i(Class<Vector3i>& type) {
    // Kept in step with `Vector2i` by hand, but not identical: there is no `__add` for a single
    // integer and no `perp`, and there are conversions to both float vectors.
    type.Constructor<int32_t, int32_t, int32_t>(Defaults(0, 0, 0))
        .Factory([](Orvid::Vector3 value) { return Vector3i(value); })
        .Field("x", &Vector3i::x, Both)
        .Field("y", &Vector3i::y, Both)
        .Field("z", &Vector3i::z, Both)
        .Constant("zero", Vector3i::zero())
        .Constant("one", Vector3i::one())
        .Property("vector2", &Vector3i::vector2)
        .Property("vector3", &Vector3i::vector3)
        .Property("sqrMagnitude", &Vector3i::sqrMagnitude)
        .Property("magnitude", &Vector3i::magnitude)
        .Property("normalized", &Vector3i::normalized)
        .Property("manhattanMagnitude", &Vector3i::manhattanMagnitude)
        .Method("ToString", &Vector3i::ToString)
        .Method("Equals", &SameVector<Vector3i>)
        .Method("GetHashCode", [](Vector3i v) { return HashCode(v); })
        .StaticMethod("__add", [](Vector3i a, Vector3i b) { return a + b; })
        .StaticMethod("__add", [](Vector3i a, Orvid::Vector3 b) { return a + b; })
        .StaticMethod("__sub", [](Vector3i a, Vector3i b) { return a - b; })
        .StaticMethod("__mul", [](Vector3i a, int32_t k) { return a * k; })
        .StaticMethod("__mul", [](int32_t k, Vector3i a) { return k * a; })
        .StaticMethod("__mul", [](Vector3i a, float k) { return a * k; })
        .StaticMethod("__mul", [](float k, Vector3i a) { return k * a; })
        .StaticMethod("__eq", [](Vector3i a, Vector3i b) { return a == b; });
}

// Keeps the low 32 bits: a squared length of 4294967296, from (65536, 0), becomes 0, and
// 2147483648 becomes -2147483648. The step through unsigned drops the high bits by plain modular
// arithmetic.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

ORVID_CLASS_WITH(Vector2i, "Quilm.Vector2i", DescribeVector2i);
ORVID_CLASS_WITH(Vector3i, "Quilm.Vector3i", DescribeVector3i);
// The enumerators are listed by hand, so a new one has to be added here as well as in its enum.
ORVID_ENUM(FogOfWarPlane, "Quilm.FogOfWarPlane", XY, YZ, XZ);
ORVID_ENUM(FogOfWarPhysics, "Quilm.FogOfWarPhysics", None, Physics2D, Physics3D);
ORVID_ENUM(FogOfWarBlurType, "Quilm.FogOfWarBlurType", Gaussian3, Gaussian5, Antialias);
ORVID_ENUM(FogOfWarShapeType, "Quilm.FogOfWarShapeType", Circle, Box, Texture);

// Halves go to the even neighbour: (2.5, 3.5) becomes (2, 4), and (-0.5, 0.5) becomes (0, 0).
Vector2i::Vector2i(Orvid::Vector2 value)
    : x(Orvid::RoundHalfEvenToInt(value.x)), y(Orvid::RoundHalfEvenToInt(value.y)) {}

int32_t Vector2i::sqrMagnitude() const {
    // One factor of each product is widened first, so 50000 × 50000 gives 2500000000 before
    // wrapping instead of overflowing an int.
    return Wrap(int64_t{x} * x + int64_t{y} * y);
}

float Vector2i::magnitude() const {
    // Exact for small vectors: (3, 4) gives 25 and then 5. It relies on the squared length fitting
    // in 32 bits, which holds while neither component is beyond 32767 in size.
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

Orvid::Vector2 Vector2i::normalized() const {
    // Needs a vector of non-zero length. (3, 4) is scaled by 1 / 5 to about (0.6, 0.8), while (0,
    // 0) would be scaled by infinity and give NaN.
    return vector2() * (1 / magnitude());
}

int32_t Vector2i::manhattanMagnitude() const {
    // The 64-bit absolute value matters for -2147483648, whose positive counterpart does not fit
    // in 32 bits.
    return Wrap(std::llabs(x) + std::llabs(y));
}

std::string Vector2i::ToString() const {
    return fmt::format("({}, {})", x, y);
}

Vector3i::Vector3i(Orvid::Vector3 value)
    : x(Orvid::RoundHalfEvenToInt(value.x)),
      y(Orvid::RoundHalfEvenToInt(value.y)),
      z(Orvid::RoundHalfEvenToInt(value.z)) {}

int32_t Vector3i::sqrMagnitude() const {
    // The same scheme with a third term: (1, 2, 2) gives 1 + 4 + 4 = 9, hence a `magnitude` of 3.
    return Wrap(int64_t{x} * x + int64_t{y} * y + int64_t{z} * z);
}

float Vector3i::magnitude() const {
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

Orvid::Vector3 Vector3i::normalized() const {
    // As in two dimensions, the length must not be zero: (1, 2, 2) becomes about (0.33, 0.67,
    // 0.67).
    return vector3() * (1 / magnitude());
}

int32_t Vector3i::manhattanMagnitude() const {
    // Adds the sizes of the components regardless of sign, so (1, -2, 2) gives 5.
    return Wrap(std::llabs(x) + std::llabs(y) + std::llabs(z));
}

std::string Vector3i::ToString() const {
    return fmt::format("({}, {}, {})", x, y, z);
}

}  // namespace Quilm
