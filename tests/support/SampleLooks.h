// Packs the sample and drives the real player with a script of tests/whole that takes screenshots into the folder
// SHOTS (with the helpers of the file LOOKS, tests/whole/looks.lua) and prints "look <shot> <x> <y> <r> <g> <b>" for
// each pixel that should have that colour. Each such pixel is checked, within 3 a channel; the result is how many there
// were, so that a test can tell that none was left out.
#pragma once

#include <string>

namespace Testing {

int DriveSampleAndLook(const std::string& script, double step);

}  // namespace Testing
