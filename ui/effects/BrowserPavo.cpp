/*
 * Binds an embedded browser's core to callbacks and follows the pointer over the browser's
 * rectangle. Awake hooks up the core's two reports, and Start settles the camera that later
 * conversions use. Entering the rectangle starts a task that stores the pointer's page position
 * once a frame; leaving it ends that task.
 */
#include "ui/effects/BrowserPavo.h"

#include "platform/device/Input.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"

namespace Morvane {
namespace {

constexpr const char* TrackingTask = "TrackPointer";

}  // namespace

ORVID_CLASS(BrowserPavo, "Morvane.BrowserPavo");

void BrowserPavo::Describe(Class<BrowserPavo>& type) {
    type.Base<Behaviour>()
        .Field("OnInitComplete", &BrowserPavo::OnInitComplete)
        .Field("OnBrowserPageLoaded", &BrowserPavo::OnBrowserPageLoaded)
        .Field("Width", &BrowserPavo::Width, Stored | Scripted)
        .Field("Height", &BrowserPavo::Height, Stored | Scripted)
        .Field("InitUrl", &BrowserPavo::InitUrl, Stored | Scripted)
        .Field("EnableWebRTC", &BrowserPavo::EnableWebRTC, Stored | Scripted)
        .Field("EnableGPU", &BrowserPavo::EnableGPU, Stored | Scripted)
        .Field("InputEnable", &BrowserPavo::InputEnable, Stored | Scripted)
        .Field("FrameRate", &BrowserPavo::FrameRate, Stored | Scripted)
        .Field("BackgroundColor", &BrowserPavo::BackgroundColor, Stored | Scripted)
        .Field("BrowserImage", &BrowserPavo::BrowserImage, Stored | Scripted)
        .Field("EventCamera", &BrowserPavo::EventCamera, Stored | Scripted)
        .Method("LoadUrl", &BrowserPavo::LoadUrl)
        .Method("OnPointerDown", &BrowserPavo::OnPointerDown)
        .Method("OnPointerUp", &BrowserPavo::OnPointerUp)
        .Method("OnPointerEnter", &BrowserPavo::OnPointerEnter)
        .Method("OnPointerExit", &BrowserPavo::OnPointerExit);
}

void BrowserPavo::Awake() {
    // Both lambdas look the callback up when the core reports, so a handler assigned after Awake
    // is still called.
    _browser.OnBrowserReady = [this] { OnInitComplete(); };
    _browser.OnPageLoaded = [this](const std::string& url) {
        Console::Log("pavo broswer on page Loaded = " + url);
        OnBrowserPageLoaded(url);
    };
}

void BrowserPavo::Start() {
    UI::Canvas* canvas = UI::Canvas::Above(&Owner());
    // A camera set beforehand wins. With neither a camera nor a canvas, PointerInPage keeps giving
    // (-1, -1).
    if (!EventCamera && canvas) EventCamera = canvas->GetCamera();
    if (BrowserImage) BrowserImage->SetTexture(nullptr);
}

void BrowserPavo::OnPointerEnter(UI::PointerEventData&) {
    _focus = true;
    StartCoroutine(TrackPointer(), TrackingTask);
}

void BrowserPavo::OnPointerExit(UI::PointerEventData&) {
    _focus = false;
    // Stopping by name leaves other coroutines of this component running. The last stored position
    // stays as it was.
    StopCoroutinesNamed(TrackingTask);
}

Task BrowserPavo::TrackPointer() {
    // Tested again each frame. If the core is not ready on entry, the task ends at once and only
    // another entry restarts it.
    while (_browser.IsCoreReady()) {
        const Vector2 pixel = PointerInPage();
        _posX = TruncateToInt(pixel.x);
        _posY = TruncateToInt(pixel.y);
        co_await Wait::NextFrame();
    }
}

Vector2 BrowserPavo::PointerInPage() const {
    constexpr Vector2 Unknown(-1, -1);
    if (!EventCamera) return Unknown;
    const UI::Rect& rect = Require(UI::Rect::Of(Owner()));
    const auto local = UI::RectUtility::ScreenToLocal(rect, Vector2(Input::MousePosition()), EventCamera.Get());
    if (!local) return Unknown;
    // Scales from rectangle units to page pixels: with Width 512 and a rectangle 256 wide, a local
    // x of 100 becomes 200. Local y grows upwards, hence the minus.
    return {local->x * static_cast<float>(Width) / rect.Size().x,
            -local->y * static_cast<float>(Height) / rect.Size().y};
}

}  // namespace Morvane
