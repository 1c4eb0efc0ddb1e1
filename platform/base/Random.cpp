#include "platform/base/Random.h"

#include <random>

namespace Orvid {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::InitState(int seed) {
    Generator().seed(static_cast<unsigned>(seed));
}

float Random::Value() {
    return std::uniform_real_distribution<float>()(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    using Distribution = std::uniform_int_distribution<int>;
    return (min < max ? Distribution(min, max - 1) : Distribution(max + 1, min))(Generator());
}

Vector3 Random::InsideUnitSphere() {
    // Points of the cube around the ball, until one falls inside: on average fewer than two.
    while (true) {
        const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.SqrMagnitude() <= 1) return point;
    }
}

}  // namespace Orvid
