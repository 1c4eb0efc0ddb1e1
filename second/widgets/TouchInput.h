// The touches that the widgets read each frame. Where the device reports none, the left mouse button stands for one
// finger, so that a touch pad pressed with the mouse still sees its press move and end.
#pragma once

#include <vector>

#include "platform/device/Input.h"

namespace Zelkin::Utility {

// The device's touches, or else the one made of the mouse while its left button is held or was just let go.
std::vector<Orvid::Touch> CurrentTouches();

}  // namespace Zelkin::Utility
