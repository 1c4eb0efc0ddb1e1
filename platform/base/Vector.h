// Vectors of two, three and four floats. Two are equal when their squared distance is below 1e-10.
#pragma once

#include "platform/base/Math.h"

namespace Orvid {

struct Vector3;

// The arithmetic of every vector, in terms of its Zip, which combines two vectors axis by axis.
template <class V>
struct VectorMaths {
    friend constexpr V operator+(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p + q; });
    }
    friend constexpr V operator-(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p - q; });
    }
    friend constexpr V operator*(V a, float k) {
        return V::Zip(a, a, [k](float p, float) { return p * k; });
    }
    friend constexpr V operator/(V a, float k) {
        return V::Zip(a, a, [k](float p, float) { return p / k; });
    }
    friend constexpr V operator*(float k, V a) { return a * k; }
    friend constexpr V operator-(V a) { return V() - a; }
    friend constexpr V& operator+=(V& a, V b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, V b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, float k) { return a = a * k; }
    friend constexpr V& operator/=(V& a, float k) { return a = a / k; }
    friend constexpr bool operator==(V a, V b) { return (a - b).SqrMagnitude() < 1e-10f; }

    static constexpr V Scale(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p * q; });
    }
    static constexpr V Min(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p < q ? p : q; });
    }
    static constexpr V Max(V a, V b) {
        return V::Zip(a, b, [](float p, float q) { return p > q ? p : q; });
    }
    static constexpr V One() {
        return V::Zip({}, {}, [](float, float) { return 1.0f; });
    }
    static constexpr float Dot(V a, V b) { return Scale(a, b).Sum(); }
    static float Distance(V a, V b) { return (a - b).Magnitude(); }

    // The unsigned angle in degrees; 0 when either has no direction.
    static float Angle(V a, V b) {
        const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RadiansToDegrees;
    }
    static V ClampMagnitude(V a, float longest) {
        return a.SqrMagnitude() > longest * longest ? a / a.Magnitude() * longest : a;
    }
    static V MoveTowards(V current, V target, float maxDistance) {
        const float distance = Distance(current, target);
        return distance == 0 || distance <= maxDistance ? target
                                                        : current + (target - current) / distance * maxDistance;
    }

    constexpr float SqrMagnitude() const { return Dot(Self(), Self()); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The zero vector for one too short to have a direction.
    V Normalized() const { return Magnitude() > 1e-5f ? Self() / Magnitude() : V(); }
    // Equality without the tolerance, for "has this changed".
    constexpr bool IsExactly(V other) const {
        return V::Zip(Self(), other, [](float p, float q) { return p == q ? 0.0f : 1.0f; }).Sum() == 0;
    }
    bool IsFinite() const { return std::isfinite((Self() * 0).Sum()); }

private:
    constexpr V Self() const { return static_cast<const V&>(*this); }
};

struct Vector2 : VectorMaths<Vector2> {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    constexpr explicit Vector2(Vector3 vector);

    // Axis 0 is x; any other is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float Sum() const { return x + y; }
    static constexpr Vector2 Zip(Vector2 a, Vector2 b, auto f) { return {f(a.x, b.x), f(a.y, b.y)}; }
};

struct Vector3 : VectorMaths<Vector3> {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr explicit Vector3(Vector2 vector, float z = 0) : x(vector.x), y(vector.y), z(z) {}

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float Sum() const { return x + y + z; }
    static constexpr Vector3 Zip(Vector3 a, Vector3 b, auto f) { return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)}; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

struct Vector4 : VectorMaths<Vector4> {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    constexpr float Sum() const { return x + y + z + w; }
    static constexpr Vector4 Zip(Vector4 a, Vector4 b, auto f) {
        return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w)};
    }
};

constexpr Vector2::Vector2(Vector3 vector) : x(vector.x), y(vector.y) {}

// One step of a critically damped spring that never passes its target.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace Orvid
