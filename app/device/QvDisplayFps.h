// Shows the smoothed frame rate in the top-left corner of the screen.
#pragma once

#include "core/Platform.h"
#include "platform/text/Overlay.h"

namespace Morvane {

class QvDisplayFps final : public Vexo::OverlayBehaviour {
public:
    static void Describe(Class<QvDisplayFps>& type);

    void OnGUI() override;

private:
    void Update() override;

    float deltaTime = 0;
};

}  // namespace Morvane
