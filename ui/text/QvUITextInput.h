// An input field with one plain callback for its changes.
#pragma once

#include "ui/text/QvVexo_InputField.h"

namespace Morvane {

class QvUITextInput : public QvVexo_InputField {
public:
    static void Describe(Class<QvUITextInput>& type);

    // Listens to the change event that the field had when it woke.
    Callback<void(const std::u16string& text)> m_onInputChange;

private:
    void Awake() override;
};

}  // namespace Morvane
