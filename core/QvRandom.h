// The engine's random ranges.
#pragma once

#include "platform/base/Random.h"

namespace Morvane {

class QvRandom {
public:
    // Never max.
    static int Random(int min, int max) { return Orvid::Random::Range(min, max); }
    static float Random(float min, float max) { return Orvid::Random::Range(min, max); }
};

}  // namespace Morvane
