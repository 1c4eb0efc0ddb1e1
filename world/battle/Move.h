// Moves its object in a straight line to an end point in a given time, keeping its depth equal to its height.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class Move final : public Behaviour {
public:
    static void Describe(Class<Move>& type);

    // Starts the move from where the object stands. It stays active once it has arrived.
    void Init(Vector3 PointEnd, float Time);

    Vector3 pointEnd;
    float time = 0;

private:
    void Update() override;

    float distance = 0;
    bool isActive = false;
};

}  // namespace Morvane
