// The view of an embedded browser, in a raw image. Its two callbacks fire when its core reports to it.
#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/effects/BrowserCore.h"

namespace Morvane {

class BrowserPavo final : public Behaviour,
                          public UI::PointerDownHandler,
                          public UI::PointerUpHandler,
                          public UI::PointerEnterHandler,
                          public UI::PointerExitHandler {
public:
    using InitCompleteDelegate = Callback<void()>;
    using BrowserPageLoadedDelegate = Callback<void(const std::string& url)>;

    static void Describe(Class<BrowserPavo>& type);

    // With an inert core, these three have nothing to do.
    void LoadUrl(std::string_view /*url*/) {}
    void OnPointerDown(UI::PointerEventData& /*eventData*/) override {}
    void OnPointerUp(UI::PointerEventData& /*eventData*/) override {}
    void OnPointerEnter(UI::PointerEventData& eventData) override;
    void OnPointerExit(UI::PointerEventData& eventData) override;

    BrowserCore& Core() { return _browser; }
    bool HasFocus() const { return _focus; }

    InitCompleteDelegate OnInitComplete;
    BrowserPageLoadedDelegate OnBrowserPageLoaded;
    int Width = 512, Height = 512;
    std::string InitUrl = "about:blank";
    bool EnableWebRTC = false, EnableGPU = false;
    bool InputEnable = true;
    int FrameRate = 30;
    Color BackgroundColor;
    Handle<UI::RawImage> BrowserImage;
    // That of its canvas, unless one is set by its first frame.
    Handle<Camera> EventCamera;

private:
    void Awake() override;
    void Start() override;

    Task TrackPointer();
    // In pixels of the page, y down; (-1, -1) when that is not known.
    Vector2 PointerInPage() const;

    bool _focus = false;
    int _posX = 0, _posY = 0;
    BrowserCore _browser;
};

}  // namespace Morvane
