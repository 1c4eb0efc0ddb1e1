// Scalar maths in 32-bit floats, and the checked ways from a float to an integer.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Orvid {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float DegreesToRadians = Pi / 180;
constexpr float RadiansToDegrees = 180 / Pi;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Unlike std::clamp, the bounds may cross: the lower one is tested first.
template <class Number>
constexpr Number Clamp(Number value, Number low, Number high) {
    if (value < low) return low;
    return value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
// 1 for zero too.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

// These serve floats, vectors and colours alike.
template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(T from, T to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where the value lies between the two, from 0 to 1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
// The value wrapped into [0, length].
float Repeat(float value, float length);
// Equal but for the rounding of a few operations.
bool Approximately(float left, float right);
float MoveTowards(float current, float target, float maxDelta);
// One step of a critically damped spring that never passes its target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Each of these throws for NaN and for a result that an int cannot hold.
int TruncateToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int RoundHalfEvenToInt(double value);
int RoundHalfAwayToInt(double value);
// Halves go up, towards positive infinity.
int RoundHalfUpToInt(double value);
// Truncates into [low, high] and never throws; NaN gives low.
int ClampToInt(double value, int low, int high);

inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

}  // namespace Orvid
