// The host's native web view: opened and shown when the component wakes, then placed, shown or hidden, pointed at an
// address and closed by scripts. It keeps an AndroidBridge of its own on every platform.
#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"
#include "second/device/DefaultBridge.h"

namespace Zelkin {

class WebViewBehaviour final : public Behaviour {
public:
    static void Describe(Class<WebViewBehaviour>& type);

    WebViewBehaviour();
    ~WebViewBehaviour() override;

    // In pixels, each truncated to a whole one.
    void SetWebViewMargins(float left, float top, float right, float bottom) {
        mBridge->SetWebViewMargins(left, top, right, bottom);
    }
    void SetWebViewVisibility(bool bVisi) { mBridge->SetWebViewVisibility(bVisi); }
    void LoadUrl(const std::string& url) { mBridge->LoadUrl(url); }
    void DestroyWebView() { mBridge->DestroyWebView(); }

private:
    void Awake() override;

    std::unique_ptr<DefaultBridge> mBridge;
};

}  // namespace Zelkin
