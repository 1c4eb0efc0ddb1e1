// Reports clicks on a label that hit none of its links.
#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/text/QvUIText.h"

namespace Morvane {

class QvUITextClick : public Behaviour, public UI::PointerClickHandler {
public:
    static void Describe(Class<QvUITextClick>& type);

    // Takes the label and the rectangle of its own object, unless it has a label.
    void Init();
    // Null for a label on an overlay canvas.
    void SetCamera(Camera* camera) { _camera = camera; }
    void SetCallBack(Callback<void()> callBack) { _callBack = std::move(callBack); }

private:
    void Awake() override { Init(); }
    // Goes by where the pointer is now, not by the event.
    void OnPointerClick(UI::PointerEventData& eventData) override;

    Callback<void()> _callBack;
    Handle<QvUIText> _text;
    Handle<Camera> _camera;
    Handle<UI::Rect> _textRectTran;
};

}  // namespace Morvane
