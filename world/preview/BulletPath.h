// Where a bullet of a skill flies: from its start point to its end, straight or arced, over a flight time that its
// speed gives.
#pragma once

#include <functional>

#include "world/preview/Skill.h"

namespace Morvane {

struct BulletPath {
    Vector3 start;  // On the plane z = 0.
    Vector3 end;
    float flightTime = 0;
    bool isJump = false;
    Vector3 control;  // The point that pulls an arced path.
    bool turnsAlongPath = false;
    bool grows = false;  // From nothing to 2.4 times its size over the flight.
};

// A whole number from `low` to `high`, both included.
using RandomRange = std::function<int(int low, int high)>;

// The path of the bullet `index` of a step, given the step's start point (its start selector) and end point (its end
// selector). Bullets bound off screen (end selector 6) fly half as far again past their end in the same time.
BulletPath PlanBullet(const EffectAction& step, Vector3 startPoint, Vector3 endPoint, int index,
                      const RandomRange& random);

}  // namespace Morvane
