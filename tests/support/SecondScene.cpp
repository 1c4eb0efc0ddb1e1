/*
 * Packs the sample and plays its scene Zelkin with a script, handing the package over through the
 * path "out" in the caller's folder; LinesAfter then picks marked lines from the result.
 */
#include "tests/support/SecondScene.h"

#include <sstream>

#include <fmt/format.h>

namespace Testing {

ShellResult DriveSecondScene(const TemporaryFolder& folder, std::string_view script) {
    const ShellResult packed =
        Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out"));
    // A failed pack leaves nothing to play.
    if (packed.status != 0) return packed;
    return Shell(fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --scene=Zelkin --drive={} 2>&1",
                             folder.Path(), ProgramPath("lumo-player"), folder / "out",
                             SourcePath(fmt::format("tests/whole/{}", script))));
}

std::vector<std::string> LinesAfter(const std::string& output, std::string_view marker) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // A marker that ends its line gives an empty string, not a skipped line.
        if (const size_t at = line.find(marker); at != std::string::npos)
            found.push_back(line.substr(at + marker.size()));
    }
    return found;
}

}  // namespace Testing
