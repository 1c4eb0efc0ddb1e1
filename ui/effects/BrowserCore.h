// What an embedded browser offers its view. This one is inert: it shows no page, and is never ready.
#pragma once

#include "core/Platform.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/events/EventData.h"

namespace Morvane {

class BrowserCore {
public:
    void InitBrowser(int /*width*/, int /*height*/, std::string_view /*initUrl*/, bool /*enableRTC*/,
                     bool /*enableGPU*/, int /*frameRate*/, Color32 /*backgroundColor*/) {}
    void StartInnerStartWeb(Behaviour& /*behaviour*/) {}
    void LoadUrl(std::string_view /*url*/) {}
    bool IsCoreReady() const { return false; }
    Texture* GetTexture() const { return nullptr; }

    void OnMouseDown(UI::PointerEventData& /*eventData*/, Vector2 /*localPos*/) {}
    void OnMouseUp(UI::PointerEventData& /*eventData*/, Vector2 /*localPos*/) {}
    void OnMouseMove(int /*x*/, int /*y*/, int /*button*/) {}
    void OnMouseWheel(int /*x*/, int /*y*/, int /*delta*/, int /*button*/) {}
    void OnMouseLeave() {}
    void OnUpdateTexture() {}
    void OnProcessKeyEvents() {}
    void OnHandleMesage() {}

    void Destory() {}
    void DestroyAsset(Object* uObj) { Object::Destroy(uObj); }

    Callback<void(const std::string& url)> OnPageLoaded;
    Callback<void()> OnBrowserReady;
    // Raised by the page's scripts.
    Callback<void(const std::string& msg, const std::string& title, int type)> OnJSDialog;
    Callback<void(const std::string& msg)> OnJSQuery;
};

}  // namespace Morvane
