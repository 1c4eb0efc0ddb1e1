// Reports clicks on the links of a label.
#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/text/QvUIText.h"

namespace Morvane {

class QvUIHyper : public Behaviour, public UI::PointerClickHandler {
public:
    static void Describe(Class<QvUIHyper>& type);

    // Takes the label of its own object, unless it has one.
    void Init();
    // Null for a label on an overlay canvas.
    void SetCamera(Camera* camera) { _camera = camera; }
    void SetHyperCb(Callback<void(const std::string& linkId)> callBack) { _callBack = std::move(callBack); }
    // Goes by where the pointer is now, not by the event.
    void OnPointerClick(UI::PointerEventData& eventData) override;

private:
    void Awake() override { Init(); }

    Handle<QvUIText> _text;
    Callback<void(const std::string&)> _callBack;
    Handle<Camera> _camera;
};

}  // namespace Morvane
