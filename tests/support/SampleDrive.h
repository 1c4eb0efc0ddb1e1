// Packs the sample into a folder and runs the real player on it, headless on a stepped clock, driven by a script of
// tests/whole. The script finds the folder in the environment variable SHOTS, for its screenshots.
#pragma once

#include <vector>

#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {

// The output has the errors too. A failed pack gives its own status and output.
ShellResult DriveSample(const TemporaryFolder& folder, std::string_view scene, std::string_view script);
// What follows the marker, on each line of the output that holds it.
std::vector<std::string> LinesAfter(const std::string& output, std::string_view marker);

}  // namespace Testing
