// Makes the splash's picture pulse between two scales.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class UISplashAni final : public Behaviour {
public:
    static void Describe(Class<UISplashAni>& type);

    void StartAni() { _isAni = true; }
    void StopAni() { _isAni = false; }

private:
    static constexpr float Growing = 0, Shrinking = 1;

    void Update() override;

    bool _isAni = false;
    float _scale = 1;
    float _maxScale = 1.2f;
    float _minScale = 0.8f;
    float _aniType = Growing;  // Any other value shrinks.
    float _scaleSpeed = 0.1f;
    Vector3 _scaleV3;
};

}  // namespace Morvane
