/*
 * Subscribes to the slider when it wakes and passes each value on through OnValueChanged, which
 * scripts can also call themselves.
 */
#include "ui/pointer/QvUISlider.h"

#include "platform/types/Class.h"
#include "platform/ui/controls/Slider.h"

namespace Morvane {

ORVID_CLASS(QvUISlider, "Morvane.QvUISlider");

void QvUISlider::Describe(Class<QvUISlider>& type) {
    type.Base<Behaviour>()
        .Field("onValueChanged", &QvUISlider::onValueChanged)
        .Method("Awake", &QvUISlider::Awake)
        .Method("OnValueChanged", &QvUISlider::OnValueChanged);
}

void QvUISlider::Awake() {
    UI::Slider* slider = GetComponent<UI::Slider>();
    // Without a slider nothing is subscribed, and Awake has to be called again later.
    if (slider) slider->onValueChanged.Add(*this, [this](float value) { OnValueChanged(value); });
}

}  // namespace Morvane
