// The player's command line.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/scene/Engine.h"

namespace Player {

struct Options {
    // With the folders of the chosen identity, and every argument that is not the player's own.
    Orvid::EngineSettings engine;
    std::optional<std::string> scene;
    std::optional<int> frames;
    // Absolute, or empty.
    std::string screenshot, drive;
};

// The options, or else the status to exit with after the help or a complaint has been printed.
std::variant<Options, int> ParseOptions(int argc, const char* const* argv);

}  // namespace Player
