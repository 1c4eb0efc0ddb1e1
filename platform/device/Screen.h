// The picture that the application draws: its size in pixels, and how it fills the window or the display.
#pragma once

#include <functional>

#include "platform/base/Vector.h"
#include "platform/types/Entity.h"

namespace Orvid {

struct Resolution {
    int width = 0, height = 0, refreshRate = 0;
};

// The inside of the window on the desktop, without its frame; y points down.
struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

enum class WindowEdge { Left = 1, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

class Screen {
public:
    static constexpr int MaxSize = 8192;
    // Values of the sleep time-out.
    static constexpr int NeverSleep = -1, SystemSetting = -2;

    // May change the rectangle that the user proposes by dragging that edge.
    using SizingHook = std::function<void(WindowEdge edge, WindowRect& proposed)>;

    static void Describe(Class<Screen>& type);

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Holds at once. Throws for a side outside 1 to MaxSize. In full screen the picture is scaled to fit the display.
    static void SetResolution(int width, int height, bool isFullScreen);
    static bool IsFullScreen();
    static void SetFullScreen(bool value) { SetResolution(Width(), Height(), value); }
    // The display's on a windowed desktop; the picture's in full screen and on a phone.
    static Resolution CurrentResolution();

    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    // Gives back the hook that it replaces. Either may be empty.
    static SizingHook SetSizingHook(SizingHook hook);
    // The user has dragged an edge: the screen takes the size that the hook leaves. For the window and for tests.
    static void ResizeByUser(WindowEdge edge, WindowRect proposed);
};

}  // namespace Orvid
