/*
 * Scalar helpers, and conversions to int that round in their own way and then share the range
 * check in TruncateToInt.
 */
#include "platform/base/Math.h"

#include "platform/base/Error.h"
#include "platform/base/Vector.h"

namespace Orvid {

float InverseLerp(float from, float to, float value) {
    // The ends may be reversed: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    // Rounding down wraps negative values too: -1 with length 3 gives -1 + 3 = 2. The clamp
    // catches rounding errors.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

bool Approximately(float left, float right) {
    // Near zero the relative tolerance vanishes; this keeps 0 equal to 0 under the strict
    // comparison.
    constexpr float Smallest = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(right - left) < std::max(1e-6f * std::max(std::abs(left), std::abs(right)), Smallest);
}

float MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta moves away from the target.
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 speed(velocity, 0, 0);
    const Vector3 next =
        SmoothDamp(Vector3(current, 0, 0), Vector3(target, 0, 0), speed, smoothTime, maxSpeed, deltaTime);
    velocity = speed.x;
    return next.x;
}

int TruncateToInt(double value) {
    const double whole = std::trunc(value);
    // Negated so that NaN, which fails both comparisons, throws as well.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
        throw Error("{} cannot be turned into an integer", value);
    }
    return static_cast<int>(whole);
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

int RoundHalfEvenToInt(double value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return TruncateToInt(std::nearbyint(value));
}

int RoundHalfAwayToInt(double value) {
    return TruncateToInt(std::round(value));
}

int RoundHalfUpToInt(double value) {
    // -2.5 gives -2, where RoundHalfAwayToInt gives -3.
    return TruncateToInt(std::floor(value + 0.5));
}

int ClampToInt(double value, int low, int high) {
    if (!(value > low)) return low;
    return value > high ? high : static_cast<int>(value);
}

}  // namespace Orvid
