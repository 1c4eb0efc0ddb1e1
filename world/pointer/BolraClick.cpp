/*
 * Forwards each event to its callback, with isMoving linking the events of one press:
 * OnPointerDown clears it, OnDrag sets it, and OnPointerUp and OnPointerClick stay silent while it
 * is set.
 */
#include "world/pointer/BolraClick.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(BolraClick, "Morvane.BolraClick");

void BolraClick::Describe(Class<BolraClick>& type) {
    using Self = BolraClick;
    type.Base<Behaviour>()
        .Field("onClick", &Self::onClick)
        .Field("onClickBegin", &Self::onClickBegin)
        .Field("onClickEnd", &Self::onClickEnd)
        .Field("onBeginDrag", &Self::onBeginDrag)
        .Field("onDrag", &Self::onDrag)
        .Field("onEndDrag", &Self::onEndDrag)
        .Field("isMoving", &Self::isMoving, Stored | Scripted)
        .Field("isUIBolra", &Self::isUIBolra, Stored | Scripted)
        .StaticMethod("Get", &Get)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("excuteClick", &Self::excuteClick);
}

void BolraClick::OnPointerDown(UI::PointerEventData&) {
    // Cleared at the press and not at the release, so that a click reported after the release
    // still knows of the drag.
    isMoving = false;
    onClickBegin(&Owner());
}

void BolraClick::OnPointerUp(UI::PointerEventData&) {
    if (!isMoving) onClickEnd(&Owner());
}

void BolraClick::OnPointerClick(UI::PointerEventData&) {
    if (!isMoving) onClick(&Owner());
}

void BolraClick::OnDrag(UI::PointerEventData& eventData) {
    // Set before the callback, which can therefore read it. OnBeginDrag alone does not set it, so
    // a press without a drag event still clicks.
    isMoving = true;
    onDrag(eventData);
}

}  // namespace Morvane
