/*
 * Finds the link under the pointer on a click and passes its id to the callback. A click that hits
 * no link is ignored.
 */
#include "ui/text/QvUIHyper.h"

#include "platform/device/Input.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIHyper, "Morvane.QvUIHyper");

void QvUIHyper::Describe(Class<QvUIHyper>& type) {
    type.Base<Behaviour>()
        .Field("_text", &QvUIHyper::_text, Stored)
        .Field("_camera", &QvUIHyper::_camera, Stored)
        .Method("OnPointerClick", &QvUIHyper::OnPointerClick)
        .Method("Awake", &QvUIHyper::Init)
        .Method("Init", &QvUIHyper::Init)
        .Method("SetCamera", &QvUIHyper::SetCamera)
        .Method("SetHyperCb", &QvUIHyper::SetHyperCb);
}

void QvUIHyper::Init() {
    // A label that is already set stays.
    if (!_text) _text = GetComponent<QvUIText>();
}

void QvUIHyper::OnPointerClick(UI::PointerEventData&) {
    if (!_text) return;
    // Held in a local while the callback runs, since the id is passed by reference.
    const Ref<Vexo::TextInfo> info = _text->Info();
    const int link = _text->LinkAt(Input::MousePosition(), _camera.Get());
    if (link != Vexo::NoIndex) _callBack(info->links[link].id);
}

}  // namespace Morvane
