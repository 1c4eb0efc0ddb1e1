// Sizes the camera on its object so that the whole design resolution shows on any screen.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvICameraScaler final : public Behaviour {
public:
    static void Describe(Class<QvICameraScaler>& type);

    void Adapt();
    float GetCameraOffsetY() const { return cameraOffsetY; }

    int designWidth = 640, designHeight = 1136;
    float pixelPreUnit = 100;
    // The screen at the last fit.
    int lastWidth = 640, lastHeight = 1136;
    float cameraOffsetY = 0;

private:
    void Awake() override { Adapt(); }
    void Start() override { Adapt(); }
};

}  // namespace Morvane
