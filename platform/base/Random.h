// The engine's random numbers: the same seed gives the same sequence. Not for secrets; main thread only.
#pragma once

#include "platform/base/Vector.h"

namespace Orvid {

class Random {
public:
    static void InitState(int seed);
    // From 0 to 1.
    static float Value();
    static float Range(float min, float max);
    // Never `max`, unless the two are equal.
    static int Range(int min, int max);
    // A point of the ball of radius 1 about the origin, every one as likely.
    static Vector3 InsideUnitSphere();
};

}  // namespace Orvid
