/*
 * Holds the picture's size, full-screen flag, sleep time-out and sizing hook for the run, and
 * passes changes on to the window. Changes of size, whether from a caller, SetFullScreen or a
 * user's drag, all go through SetResolution, which checks the size. The getters read this state
 * and not the window.
 */
#include "platform/device/Screen.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/device/Window.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// The display that CurrentResolution assumes when the window reports none.
constexpr Resolution HeadlessDisplay{1920, 1080, 60};

struct ScreenState {
    int width = Engine::Settings().screenWidth;
    int height = Engine::Settings().screenHeight;
    bool isFullScreen = false;
    int sleepTimeout = Screen::SystemSetting;
    Screen::SizingHook sizingHook;
};

ScreenState& State() {
    return Global<ScreenState>();
}

void DescribeResolution(Class<Resolution>& type) {
    type.Field("width", &Resolution::width)
        .Field("height", &Resolution::height)
        .Field("refreshRate", &Resolution::refreshRate);
}

}  // namespace

ORVID_CLASS(Screen, "Orvid.Screen");
ORVID_CLASS_WITH(Resolution, "Orvid.Resolution", DescribeResolution);

void Screen::Describe(Class<Screen>& type) {
    type.StaticProperty("width", &Width)
        .StaticProperty("height", &Height)
        .StaticProperty("fullScreen", &IsFullScreen, &SetFullScreen)
        .StaticProperty("currentResolution", &CurrentResolution)
        .StaticProperty("sleepTimeout", &SleepTimeout, &SetSleepTimeout)
        .Constant("NeverSleep", NeverSleep)
        .Constant("SystemSetting", SystemSetting)
        .StaticMethod("SetResolution", &SetResolution);
}

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetResolution(int width, int height, bool isFullScreen) {
    // The smaller side is tested against the lower bound and the larger against the upper. The
    // check comes before any assignment, so a refused size leaves the old one in place.
    if (std::min(width, height) < 1 || std::max(width, height) > MaxSize)
        throw Error("the screen cannot be {} by {}: a side has 1 to {} pixels", width, height, MaxSize);
    State().width = width;
    State().height = height;
    State().isFullScreen = isFullScreen;
    Window::Reshape(width, height, isFullScreen);
}

bool Screen::IsFullScreen() {
    return State().isFullScreen;
}

Resolution Screen::CurrentResolution() {
    const Resolution display = Window::DisplayResolution().value_or(HeadlessDisplay);
    // With an 800 by 600 picture on a 2560 by 1440 display, a windowed desktop gives 2560 by 1440
    // and full screen gives 800 by 600. The refresh rate is the display's in both cases.
    if (IsFullScreen() || Application::IsMobilePlatform()) return {Width(), Height(), display.refreshRate};
    return display;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
    // Only NeverSleep keeps the display awake; any other value lets go of it, though SleepTimeout
    // still returns the number that was set.
    Window::KeepDisplayAwake(value == NeverSleep);
}

Screen::SizingHook Screen::SetSizingHook(SizingHook hook) {
    return std::exchange(State().sizingHook, std::move(hook));
}

void Screen::ResizeByUser(WindowEdge edge, WindowRect proposed) {
    // A copy, since the hook may replace itself.
    if (const SizingHook hook = State().sizingHook) Guarded([&] { hook(edge, proposed); });
    // The hook has edited the local rectangle by now. Clamping keeps a drag from throwing: left
    // 500 and right 400 make a width of -100, which becomes 1.
    SetResolution(Clamp(proposed.Width(), 1, MaxSize), Clamp(proposed.Height(), 1, MaxSize), IsFullScreen());
}

}  // namespace Orvid
