/*
 * Sets the main camera's orthographic size from the height in pixels that it draws at, and logs
 * the values around the change. This happens once, so a later change of the window's size is not
 * followed.
 */
#include "world/standalone/CameraSetting.h"

#include "platform/base/Console.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/types/Class.h"

using namespace Orvid;

namespace {

// Two hundred pixels to the world unit: the camera shows half its height.
constexpr float PixelsPerUnitTimesTwo = 200;

template <class T>
void Report(std::string_view label, T value) {
    Console::Log(fmt::format("----------{}{}", label, value));
}

}  // namespace

ORVID_CLASS(CameraSetting, "CameraSetting");

void CameraSetting::Describe(Class<CameraSetting>& type) {
    type.Base<Behaviour>();
}

void CameraSetting::Start() {
    Camera* camera = Camera::Main();
    // Without a main camera nothing is changed or logged.
    if (!camera) return;
    Report("orthographicSize:", camera->orthographicSize);
    Report("pixelWidth:", camera->PixelWidth());
    Report("Screen.width:", Screen::Width());
    Report("Screen.height:", Screen::Height());
    // A height of 1080 pixels gives 5.4: half of 10.8 units, at 100 pixels to the unit.
    camera->orthographicSize = static_cast<float>(camera->PixelHeight()) / PixelsPerUnitTimesTwo;
    Report("orthographicSize:", camera->orthographicSize);
}
