// The player's command line.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/scene/Engine.h"

namespace Player {

// The status of a run that could not begin because its arguments were wrong; the packer uses it too.
constexpr int BadArguments = 2;

struct Options {
    // With the package's folders for the chosen identity, and every argument that is not the player's own. The
    // per-user folders are filled in once the product's name is known.
    Orvid::EngineSettings engine;
    std::optional<std::string> scene;
    std::optional<int> frames;
    // Where the per-user folders go in place of the desktop's own places.
    std::optional<std::string> dataFolder;
    // Absolute, or empty.
    std::string screenshot, drive;
};

// The options, or else the status to exit with after the help, the version or a complaint has been printed.
std::variant<Options, int> ParseOptions(int argc, const char* const* argv);

}  // namespace Player
