// A bullet that travels on its own toward a fixed point at a fixed speed, and stays there once it arrives.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class XBulletController final : public Behaviour {
public:
    static void Describe(Class<XBulletController>& type);

    float bulletTime = 5;  // Speed, in units a second.
    Vector3 targetPos;
    Vector3 startPos;  // Where it stood when it woke.

private:
    void Awake() override { startPos = GetTransform().Position(); }
    // Each frame goes on from where the bullet is, so that it travels.
    void Update() override;
};

}  // namespace Morvane
