/*
 * Registers the script methods of a component that starts on a DefaultBridge and swaps it for an
 * AndroidBridge when it wakes, just before creating the view.
 */
#include "second/device/WebViewBehaviour.h"

#include "platform/types/Class.h"
#include "second/device/AndroidBridge.h"

namespace Zelkin {

ORVID_CLASS(WebViewBehaviour, "Zelkin.WebViewBehaviour");

void WebViewBehaviour::Describe(Class<WebViewBehaviour>& type) {
    type.Base<Behaviour>()
        .Method("SetWebViewMargins", &WebViewBehaviour::SetWebViewMargins)
        .Method("SetWebViewVisibility", &WebViewBehaviour::SetWebViewVisibility)
        .Method("LoadUrl", &WebViewBehaviour::LoadUrl)
        .Method("DestroyWebView", &WebViewBehaviour::DestroyWebView);
}

// A bridge exists from construction on, because the inline methods use mBridge without a null
// check and may be called before Awake.
WebViewBehaviour::WebViewBehaviour() : mBridge(std::make_unique<DefaultBridge>()) {}

WebViewBehaviour::~WebViewBehaviour() = default;

void WebViewBehaviour::Awake() {
    mBridge = std::make_unique<AndroidBridge>();
    mBridge->InitDevice();
    mBridge->CreateWebView();
}

}  // namespace Zelkin
