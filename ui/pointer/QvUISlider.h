// Hands the values of the slider on its object to a script callback.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/types/Callback.h"

namespace Morvane {

class QvUISlider final : public Behaviour {
public:
    static void Describe(Class<QvUISlider>& type);

    // Subscribes, once more with each call. Scripts call it for a slider that was added later.
    void Awake() override;
    void OnValueChanged(float value) { onValueChanged(value); }

    Callback<void(float)> onValueChanged;
};

}  // namespace Morvane
