#include "second/fog/FogOfWarTypes.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/Math.h"

namespace Quilm {

namespace {

int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

Vector2i::Vector2i(Orvid::Vector2 value)
    : x(Orvid::RoundHalfEvenToInt(value.x)), y(Orvid::RoundHalfEvenToInt(value.y)) {}

int32_t Vector2i::sqrMagnitude() const {
    return Wrap(int64_t{x} * x + int64_t{y} * y);
}

float Vector2i::magnitude() const {
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

Orvid::Vector2 Vector2i::normalized() const {
    return vector2() * (1 / magnitude());
}

int32_t Vector2i::manhattanMagnitude() const {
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
    return Wrap(int64_t{x} * x + int64_t{y} * y + int64_t{z} * z);
}

float Vector3i::magnitude() const {
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

Orvid::Vector3 Vector3i::normalized() const {
    return vector3() * (1 / magnitude());
}

int32_t Vector3i::manhattanMagnitude() const {
    return Wrap(std::llabs(x) + std::llabs(y) + std::llabs(z));
}

std::string Vector3i::ToString() const {
    return fmt::format("({}, {}, {})", x, y, z);
}

}  // namespace Quilm
