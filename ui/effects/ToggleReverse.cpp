/*
 * Registers OnSwitch by name, which is how a template can wire an event to it.
 */
#include "ui/effects/ToggleReverse.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(ToggleReverse, "Morvane.ToggleReverse");

void ToggleReverse::Describe(Class<ToggleReverse>& type) {
    type.Base<Behaviour>().Method("OnSwitch", &ToggleReverse::OnSwitch, Internal);
}

}  // namespace Morvane
