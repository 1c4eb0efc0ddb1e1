// Moves its object a little with the phone's tilt, for a parallax effect. It runs only on a phone; elsewhere it stays
// disabled and the object keeps its place.
#pragma once

#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"
#include "second/Platform.h"

namespace Zelkin {

class GyroBehaviour final : public Behaviour {
public:
    static constexpr float GyroInterval = 0.1f;

    static void Describe(Class<GyroBehaviour>& type);

    // -1, 0 or 1.
    static int GetSign(float val);

    float lowPassFilterFactor = 0.2f;
    float speed = 200;
    Vector3 oriPos;

private:
    void Awake() override;
    void Update() override;
};

}  // namespace Zelkin
