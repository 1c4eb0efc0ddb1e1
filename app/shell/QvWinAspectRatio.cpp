#include "app/shell/QvWinAspectRatio.h"

#include "platform/base/Console.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvWinAspectRatio, "Morvane.QvWinAspectRatio");

void QvWinAspectRatio::Describe(Class<QvWinAspectRatio>& type) {
    type.Base<Behaviour>()
        .Field("resolutionChangedEvent", &QvWinAspectRatio::resolutionChangedEvent, Stored)
        .Field("allowFullscreen", &QvWinAspectRatio::allowFullscreen, Stored)
        .Field("aspectRatioWidth", &QvWinAspectRatio::aspectRatioWidth, Stored)
        .Field("aspectRatioHeight", &QvWinAspectRatio::aspectRatioHeight, Stored)
        .Field("minWidthPixel", &QvWinAspectRatio::minWidthPixel, Stored)
        .Field("minHeightPixel", &QvWinAspectRatio::minHeightPixel, Stored)
        .Field("maxWidthPixel", &QvWinAspectRatio::maxWidthPixel, Stored)
        .Field("maxHeightPixel", &QvWinAspectRatio::maxHeightPixel, Stored);
}

void QvWinAspectRatio::SetAspectRatio(float newAspectWidth, float newAspectHeight, bool apply) {
    aspectRatioWidth = newAspectWidth;
    aspectRatioHeight = newAspectHeight;
    aspect = aspectRatioWidth / aspectRatioHeight;
    if (apply)
        Screen::SetResolution(Screen::Width(), RoundHalfEvenToInt(Screen::Size().x / aspect), Screen::IsFullScreen());
}

void QvWinAspectRatio::Start() {
    Application::wantsToQuit.Add(*this, [this](bool& isGranted) { OnQuitRequest(isGranted); });
    aspect = aspectRatioWidth / aspectRatioHeight;
    wasFullscreenLastFrame = Screen::IsFullScreen();
    RecordWindowedSizes();
    if (Application::IsMobilePlatform()) {
        Console::LogError("EnumThreadWindows error :\nthis platform has no desktop window");
    } else {
        TakeOverSizing();
    }
    started = true;
}

void QvWinAspectRatio::TakeOverSizing() {
    previousHook = Screen::SetSizingHook([self = Handle<QvWinAspectRatio>(this)](WindowEdge edge, WindowRect& rect) {
        if (self) self->OnSizing(edge, rect);
    });
}

void QvWinAspectRatio::RestoreSizing() {
    if (previousHook) Screen::SetSizingHook(*std::exchange(previousHook, std::nullopt));
}

void QvWinAspectRatio::OnSizing(WindowEdge edge, WindowRect& rect) {
    const Screen::SizingHook next = previousHook.value_or(nullptr);
    if (!HasAspect()) SetAspectRatio(Screen::Size().x, Screen::Size().y, false);
    Constrain(edge, rect);
    setWidth = rect.Width();
    setHeight = rect.Height();
    resolutionChangedEvent(setWidth, setHeight, Screen::IsFullScreen());
    if (next) next(edge, rect);
}

// The dragged side leads and the other follows the aspect; the corner opposite the dragged edge stays.
void QvWinAspectRatio::Constrain(WindowEdge edge, WindowRect& rect) const {
    using enum WindowEdge;
    int width = Clamp(rect.Width(), minWidthPixel, maxWidthPixel);
    int height = Clamp(rect.Height(), minHeightPixel, maxHeightPixel);
    if (edge == Top || edge == Bottom) {
        width = RoundHalfEvenToInt(static_cast<float>(height) * aspect);
    } else {
        height = RoundHalfEvenToInt(static_cast<float>(width) / aspect);
    }
    const bool movesLeft = edge == Left || edge == TopLeft || edge == BottomLeft;
    const bool movesTop = edge == Top || edge == TopLeft || edge == TopRight;
    movesLeft ? rect.left = rect.right - width : rect.right = rect.left + width;
    movesTop ? rect.top = rect.bottom - height : rect.bottom = rect.top + height;
}

void QvWinAspectRatio::Update() {
    if (!allowFullscreen && Screen::IsFullScreen()) Screen::SetFullScreen(false);
    const bool isFullScreen = Screen::IsFullScreen();
    if (std::exchange(wasFullscreenLastFrame, isFullScreen) != isFullScreen) {
        isFullScreen ? EnterFullScreen() : LeaveFullScreen();
    } else if (!isFullScreen) {
        FollowWindow();
    }
}

void QvWinAspectRatio::EnterFullScreen() {
    const float wanted = HasAspect() ? aspect : static_cast<float>(windowedWidth) / static_cast<float>(windowedHeight);
    const auto width = static_cast<float>(pixelWidthOfCurrentScreen),
               height = static_cast<float>(pixelHeightOfCurrentScreen);
    if (wanted < width / height)
        return ChangeResolution(RoundHalfEvenToInt(wanted * height), pixelHeightOfCurrentScreen, true);
    ChangeResolution(pixelWidthOfCurrentScreen, RoundHalfEvenToInt(width / wanted), true);
}

void QvWinAspectRatio::LeaveFullScreen() {
    if (setWidth == Unset || setHeight == Unset) return ChangeResolution(windowedWidth, windowedHeight, false);
    ChangeResolution(setWidth, setHeight, false);
}

// A size that came past the sizing, as by snapping the window to an edge, is brought back to the aspect.
void QvWinAspectRatio::FollowWindow() {
    const bool isChosen = setWidth != Unset && setHeight != Unset;
    if (!isChosen || (Screen::Width() == setWidth && Screen::Height() == setHeight)) return RecordWindowedSizes();
    setHeight = Screen::Height();
    setWidth = RoundHalfEvenToInt(aspect * Screen::Size().y);
    ChangeResolution(setWidth, setHeight, false);
}

void QvWinAspectRatio::ChangeResolution(int width, int height, bool isFullScreen) {
    Screen::SetResolution(width, height, isFullScreen);
    resolutionChangedEvent(width, height, isFullScreen);
}

void QvWinAspectRatio::RecordWindowedSizes() {
    windowedWidth = Screen::Width();
    windowedHeight = Screen::Height();
    pixelWidthOfCurrentScreen = Screen::CurrentResolution().width;
    pixelHeightOfCurrentScreen = Screen::CurrentResolution().height;
}

void QvWinAspectRatio::OnQuitRequest(bool& isGranted) {
    // On an inactive object the task could not run, and the application could never quit.
    if (!started || quitStarted || !Owner().ActiveInHierarchy()) return;
    isGranted = false;
    StartCoroutine(QuitAfterRestoring());
}

Task QvWinAspectRatio::QuitAfterRestoring() {
    RestoreSizing();
    co_await Wait::EndOfFrame();
    quitStarted = true;
    Application::Quit();
}

}  // namespace Morvane
