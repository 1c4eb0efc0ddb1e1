// Shows its object exactly while a toggle is off. A template wires OnSwitch to the toggle's change event.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class ToggleReverse final : public Behaviour {
public:
    static void Describe(Class<ToggleReverse>& type);

    void OnSwitch(bool isOn) { Owner().SetActive(!isOn); }
};

}  // namespace Morvane
