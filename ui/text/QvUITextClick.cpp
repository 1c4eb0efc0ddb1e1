/*
 * Calls back for a click inside the label's rectangle, unless a link lies under the pointer.
 */
#include "ui/text/QvUITextClick.h"

#include "platform/device/Input.h"
#include "platform/types/Class.h"
#include "platform/ui/RectUtility.h"

namespace Morvane {

ORVID_CLASS(QvUITextClick, "Morvane.QvUITextClick");

void QvUITextClick::Describe(Class<QvUITextClick>& type) {
    type.Base<Behaviour>()
        .Field("_text", &QvUITextClick::_text, Stored)
        .Field("_camera", &QvUITextClick::_camera, Stored)
        .Field("_textRectTran", &QvUITextClick::_textRectTran, Stored)
        .Method("Awake", &QvUITextClick::Init)
        .Method("Init", &QvUITextClick::Init)
        .Method("SetCamera", &QvUITextClick::SetCamera)
        .Method("SetCallBack", &QvUITextClick::SetCallBack);
}

void QvUITextClick::Init() {
    // A label that is already set skips the rectangle as well, so the two have to be set together.
    if (_text) return;
    _text = GetComponent<QvUIText>();
    _textRectTran = GetComponent<UI::Rect>();
}

void QvUITextClick::OnPointerClick(UI::PointerEventData&) {
    // Read once, so that the link test and the rectangle test judge the same point.
    const Vector2 pointer = Input::MousePosition();
    if (!_text || _text->LinkAt(pointer, _camera.Get()) != Vexo::NoIndex) return;
    if (_textRectTran && UI::RectUtility::Contains(*_textRectTran, pointer, _camera.Get())) _callBack();
}

}  // namespace Morvane
