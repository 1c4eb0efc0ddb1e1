// Keeps the desktop window at the game's aspect ratio and within a smallest and a largest size, also across changes
// to and from full screen. It takes over the window's sizing in its first frame and gives it back before quitting.
#pragma once

#include "core/Platform.h"
#include "platform/device/Screen.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvWinAspectRatio final : public Behaviour {
public:
    static void Describe(Class<QvWinAspectRatio>& type);

    // With `apply`, the screen keeps its width and takes the height that fits.
    void SetAspectRatio(float newAspectWidth, float newAspectHeight, bool apply);

    // Width, height, full screen.
    Event<int, int, bool> resolutionChangedEvent;
    bool allowFullscreen = true;
    // While one is negative, the screen's size at the first resizing is taken.
    float aspectRatioWidth = -1, aspectRatioHeight = -1;
    int minWidthPixel = 128, minHeightPixel = 128;
    int maxWidthPixel = 2048, maxHeightPixel = 2048;

private:
    static constexpr int Unset = -1;

    void Start() override;
    void Update() override;
    void OnDestroy() override { RestoreSizing(); }

    void TakeOverSizing();
    void RestoreSizing();
    void OnSizing(WindowEdge edge, WindowRect& rect);
    void Constrain(WindowEdge edge, WindowRect& rect) const;

    void EnterFullScreen();
    void LeaveFullScreen();
    void FollowWindow();
    void ChangeResolution(int width, int height, bool isFullScreen);
    bool HasAspect() const { return aspectRatioWidth >= 0 && aspectRatioHeight >= 0; }
    void RecordWindowedSizes();

    void OnQuitRequest(bool& isGranted);
    Task QuitAfterRestoring();

    float aspect = 1;
    // The size last chosen by resizing.
    int setWidth = Unset, setHeight = Unset;
    // The window's and the monitor's size, as last seen while windowed.
    int windowedWidth = 0, windowedHeight = 0;
    int pixelWidthOfCurrentScreen = 0, pixelHeightOfCurrentScreen = 0;
    bool wasFullscreenLastFrame = false;
    bool started = false;
    bool quitStarted = false;
    // There only while the sizing is ours.
    std::optional<Screen::SizingHook> previousHook;
};

}  // namespace Morvane
