// Runs the real player on the sample's second-framework scene, driven by a script of tests/whole.
#pragma once

#include <vector>

#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {

// Packs the sample into the folder and runs the player headless on a stepped clock; the script finds the folder in
// the environment variable SHOTS. The output has the errors too.
ShellResult DriveSecondScene(const TemporaryFolder& folder, std::string_view script);
// What follows the marker, on each line of the output that holds it.
std::vector<std::string> LinesAfter(const std::string& output, std::string_view marker);

}  // namespace Testing
