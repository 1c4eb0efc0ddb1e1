#include "app/device/QvDisplayFps.h"

#include "platform/device/Screen.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr float Smoothing = 0.1f;
constexpr int LabelsInScreenHeight = 50;
const Vexo::OverlayStyle Style{.fontSize = 25, .color = {0, 1, 0}};

}  // namespace

ORVID_CLASS(QvDisplayFps, "Morvane.QvDisplayFps");

void QvDisplayFps::Describe(Class<QvDisplayFps>& type) {
    type.Base<OverlayBehaviour>();
}

// Unscaled, so that the figure stays true while the game is slowed or paused.
void QvDisplayFps::Update() {
    deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * Smoothing;
}

void QvDisplayFps::OnGUI() {
    const int height = Screen::Height() / LabelsInScreenHeight;
    const float rate = deltaTime > 0 ? std::round(1 / deltaTime) : 0;
    Vexo::Overlay::Label({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(height)},
                         fmt::format("   {:.0f} FPS", rate), Style);
}

}  // namespace Morvane
