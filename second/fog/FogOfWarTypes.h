// The fog package's enumerations and its integer vectors. A float vector becomes an integer one by rounding each
// component to the nearest integer, halves to the even neighbour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Vector.h"

namespace Quilm {

// Integer vector arithmetic wraps as two's complement does, never overflowing.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
    // The sum is taken in unsigned arithmetic, where overflow is defined as reduction modulo 2^32;
    // adding the signed values directly would be undefined behaviour on overflow. 2147483647 + 1
    // gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// Going below the smallest value comes back at the top: -2147483648 - 1 gives 2147483647.
constexpr int32_t WrappingSubtract(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// The low 32 bits of a product are the same for signed and unsigned operands, so small negative
// factors still multiply correctly: -3 * 2 gives -6, while 65536 * 65536 wraps to 0.
constexpr int32_t WrappingMultiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

enum class FogOfWarPlane { XY = 0, YZ = 1, XZ = 2 };
enum class FogOfWarPhysics { None = 0, Physics2D = 1, Physics3D = 2 };
enum class FogOfWarBlurType { Gaussian3 = 0, Gaussian5 = 1, Antialias = 2 };
// FogOfWarUnit::CreateShape switches on this to choose the class of shape it builds, so a new
// value needs a case there or the unit yields no shape.
enum class FogOfWarShapeType { Circle = 0, Box = 1, Texture = 2 };

// A pair of integers passed by value. Arithmetic with integers stays integral and wraps; as soon
// as a float or a float vector takes part, the components are converted first and the result is a
// float vector.
struct Vector2i {
    int32_t x = 0, y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x, int32_t y) : x(x), y(y) {}
    // Explicit, so that a fraction is never lost by a silent conversion: (2.5, 3.5) has to be
    // turned into (2, 4) on purpose.
    explicit Vector2i(Orvid::Vector2 value);

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }

    // A float holds each integer exactly only up to 16777216 in size; 16777217 comes out as
    // 16777216.
    Orvid::Vector2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // 0 is x; any other index is y.
    int32_t& operator[](int index) { return index == 0 ? x : y; }
    int32_t operator[](int index) const { return index == 0 ? x : y; }
    // The components exchanged, signs unchanged.
    constexpr Vector2i perp() const { return {y, x}; }
    // Wraps as an int32 does for very large components.
    int32_t sqrMagnitude() const;
    float magnitude() const;
    // No test for zero: the zero vector gives NaN components.
    Orvid::Vector2 normalized() const;
    int32_t manhattanMagnitude() const;
    std::string ToString() const;

    friend constexpr Vector2i operator+(Vector2i a, Vector2i b) {
        return {WrappingAdd(a.x, b.x), WrappingAdd(a.y, b.y)};
    }
    // The number is added to both components: {1, 2} + 3 is {4, 5}.
    friend constexpr Vector2i operator+(Vector2i a, int32_t b) { return {WrappingAdd(a.x, b), WrappingAdd(a.y, b)}; }
    friend Orvid::Vector2 operator+(Vector2i a, Orvid::Vector2 b) { return a.vector2() + b; }
    friend Orvid::Vector2 operator+(Orvid::Vector2 a, Vector2i b) { return a + b.vector2(); }
    friend constexpr Vector2i operator-(Vector2i a, Vector2i b) {
        return {WrappingSubtract(a.x, b.x), WrappingSubtract(a.y, b.y)};
    }
    friend constexpr Vector2i operator*(Vector2i a, int32_t b) {
        return {WrappingMultiply(a.x, b), WrappingMultiply(a.y, b)};
    }
    friend constexpr Vector2i operator*(int32_t a, Vector2i b) { return b * a; }
    // The type of the factor picks the overload: {3, 5} * 2 stays integral as {6, 10}, while {3,
    // 5} * 0.5f gives the unrounded (1.5, 2.5).
    friend Orvid::Vector2 operator*(Vector2i a, float b) { return a.vector2() * b; }
    friend Orvid::Vector2 operator*(float a, Vector2i b) { return b.vector2() * a; }
    friend constexpr bool operator==(Vector2i a, Vector2i b) = default;
};

// The three-component counterpart of Vector2i, with the same split between wrapping integer
// operators and float ones.
struct Vector3i {
    int32_t x = 0, y = 0, z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    explicit Vector3i(Orvid::Vector3 value);

    static constexpr Vector3i zero() { return {0, 0, 0}; }
    static constexpr Vector3i one() { return {1, 1, 1}; }

    // Drops z, whichever fog plane is in use.
    Orvid::Vector2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    Orvid::Vector3 vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    // 0 is x, 1 is y; any other index is z.
    int32_t& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }
    int32_t operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
    int32_t sqrMagnitude() const;
    float magnitude() const;
    Orvid::Vector3 normalized() const;
    int32_t manhattanMagnitude() const;
    std::string ToString() const;

    friend constexpr Vector3i operator+(Vector3i a, Vector3i b) {
        return {WrappingAdd(a.x, b.x), WrappingAdd(a.y, b.y), WrappingAdd(a.z, b.z)};
    }
    friend Orvid::Vector3 operator+(Vector3i a, Orvid::Vector3 b) { return a.vector3() + b; }
    friend Orvid::Vector3 operator+(Orvid::Vector3 a, Vector3i b) { return a + b.vector3(); }
    friend constexpr Vector3i operator-(Vector3i a, Vector3i b) {
        return {WrappingSubtract(a.x, b.x), WrappingSubtract(a.y, b.y), WrappingSubtract(a.z, b.z)};
    }
    friend constexpr Vector3i operator*(Vector3i a, int32_t b) {
        return {WrappingMultiply(a.x, b), WrappingMultiply(a.y, b), WrappingMultiply(a.z, b)};
    }
    friend constexpr Vector3i operator*(int32_t a, Vector3i b) { return b * a; }
    friend Orvid::Vector3 operator*(Vector3i a, float b) { return a.vector3() * b; }
    friend Orvid::Vector3 operator*(float a, Vector3i b) { return b.vector3() * a; }
    friend constexpr bool operator==(Vector3i a, Vector3i b) = default;
};

}  // namespace Quilm

template <>
struct std::hash<Quilm::Vector2i> {
    // Equal vectors hash alike, as operator== requires. The order of the components does not
    // count: (1, 2) and (2, 1) both give 3, and a vector with x equal to y gives 0. Passing
    // through uint32_t keeps a negative result from being sign-extended into a wider size_t.
    size_t operator()(Quilm::Vector2i v) const { return static_cast<size_t>(static_cast<uint32_t>(v.x ^ v.y)); }
};
template <>
struct std::hash<Quilm::Vector3i> {
    // Works as for two components; (1, 2, 3) gives 0, since 1 ^ 2 is 3.
    size_t operator()(Quilm::Vector3i v) const { return static_cast<size_t>(static_cast<uint32_t>(v.x ^ v.y ^ v.z)); }
};
