// Shakes its object about its rest position, after a delay, for a time.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

class ShakeCamera final : public Behaviour {
public:
    static void Describe(Class<ShakeCamera>& type);

    // A call during a shake keeps the first rest position; each call starts its delay again.
    void DoCameraShake(float shakeTime, float delayTime, float intensity);

    float shakeTime = 0.7f;
    float delayTime = 0;
    float intensity = 0.1f;
    Vector3 originalPos;
    bool bShaking = false;

private:
    void Update() override;
    Task StartAfterDelay();

    Task delayed;
};

}  // namespace Zelkin
