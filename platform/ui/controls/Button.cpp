/*
 * A pointer click and the submit key both end in Activate, which a button answers by raising
 * onClick and a toggle by reversing its state through SetOn.
 */
#include "platform/ui/controls/Button.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(Button, "Orvid.UI.Button");
ORVID_CLASS(Toggle, "Orvid.UI.Toggle");

void Clickable::OnPointerClick(PointerEventData& eventData) {
    if (Accepts(eventData)) Activate();
}

void Clickable::OnSubmit(EventData&) {
    if (IsActive() && IsInteractable()) Activate();
}

void Button::Describe(Class<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick, Stored | Scripted);
}

void Toggle::Describe(Class<Toggle>& type) {
    const auto setGraphic = [](Toggle& self, Graphic* value) {
        self.graphic = value;
        // A toggle that is not running leaves the new graphic as it is; OnEnable sets its alpha
        // later.
        if (self.IsActiveAndEnabled()) self.ShowMark();
    };
    type.Base<Selectable>()
        .Property("isOn", &Toggle::IsOn, &Toggle::SetOn, Stored | Scripted)
        .Property(
            "graphic", [](Toggle& self) { return self.graphic; }, setGraphic, Stored | Scripted)
        .Field("onValueChanged", &Toggle::onValueChanged, Stored | Scripted);
}

void Toggle::SetOn(bool value) {
    // Setting the same state again raises nothing, so two toggles that set each other to the same
    // state come to rest.
    if (!Change(isOn, value)) return;
    ShowMark();
    onValueChanged(value);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::ShowMark() const {
    if (graphic) graphic->tint.a = isOn ? 1 : 0;
}

}  // namespace Orvid::UI
