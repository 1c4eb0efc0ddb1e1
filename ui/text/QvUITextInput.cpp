/*
 * Passes the base field's value-changed event on to one callback, looked up at each call, so a
 * callback assigned after waking is still reached.
 */
#include "ui/text/QvUITextInput.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUITextInput, "Morvane.QvUITextInput");

void QvUITextInput::Describe(Class<QvUITextInput>& type) {
    type.Base<QvVexo_InputField>().Constructor<>().Field("m_onInputChange", &QvUITextInput::m_onInputChange);
}

void QvUITextInput::Awake() {
    QvVexo_InputField::Awake();
    m_OnValueChanged.Add(*this, [this](const std::u16string& text) { m_onInputChange(text); });
}

}  // namespace Morvane
