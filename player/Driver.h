// Runs a script against the started client, with `Driver` for feeding it input and looking at what it does.
#pragma once

#include <filesystem>

#include "platform/base/Console.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/LuaState.h"

namespace Player {

// Made before the engine, so that the script can take what start-up has logged.
class Driver {
public:
    enum class Outcome { Running, Returned, Failed };

    explicit Driver(std::string scriptPath);

    // After each frame: starts the script once start-up has finished, and tells how far it has come.
    Outcome Step();

private:
    void Start();
    void PublishFunctions(Varnu::LuaState& lua);
    Varnu::LuaTable TakeLog(Varnu::LuaState& lua);

    std::string scriptPath;
    // Where the player was started, before it moved into the package.
    std::filesystem::path startFolder = std::filesystem::current_path();
    Orvid::LogCapture log{Orvid::LogCapture::Mode::Echo};
    Orvid::Task task;
    bool hasReturned = false;
};

// Saves the last frame as a PNG file.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace Player
