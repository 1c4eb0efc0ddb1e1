/*
 * Packs the sample with lumo-pack and feeds the package to lumo-player, in two shell commands that
 * share the path "out" inside the caller's folder.
 */
#include "tests/support/SampleDrive.h"

#include <sstream>

#include <fmt/format.h>

namespace Testing {

ShellResult DriveSample(const TemporaryFolder& folder, std::string_view scene, std::string_view script) {
    const ShellResult packed =
        Shell(fmt::format("{} {} {} 2>&1", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out"));
    // The player needs the package, so a failed pack ends the run here.
    if (packed.status != 0) return packed;
    return Shell(fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --scene={} --drive={} 2>&1",
                             folder.Path(), ProgramPath("lumo-player"), folder / "out", scene,
                             SourcePath(fmt::format("tests/whole/{}", script))));
}

std::vector<std::string> LinesAfter(const std::string& output, std::string_view marker) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first marker: with "at ", the line "look at 3 at 4" gives "3 at 4".
        if (const size_t at = line.find(marker); at != std::string::npos)
            found.push_back(line.substr(at + marker.size()));
    }
    return found;
}

}  // namespace Testing
