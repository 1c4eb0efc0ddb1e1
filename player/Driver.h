// Runs a script against the started client, with `Driver` for feeding it input and looking at what it does.
#pragma once

#include <filesystem>

#include "platform/base/Console.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/LuaState.h"

namespace Player {

// Made before the engine, so that the script can take what start-up has logged. There is one at a time.
class Driver {
public:
    enum class Outcome { Running, Returned, Failed };

    explicit Driver(std::string scriptPath);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    // Inside each frame: starts the script once start-up has finished.
    void StartWhenReady();
    // After each frame: tells how far the script has come.
    Outcome Step();

private:
    void Start();
    void PublishFunctions(Varnu::LuaState& lua);
    Varnu::LuaTable TakeLog(Varnu::LuaState& lua);
    // The stand-in host's calls since the last time, each with its class, method and arguments.
    static Varnu::LuaTable HostCalls(Varnu::LuaState& lua);

    std::string scriptPath;
    // Where the player was started, before it moved into the package.
    std::filesystem::path startFolder = std::filesystem::current_path();
    Orvid::LogCapture log{Orvid::LogCapture::Mode::Echo};
    Orvid::Task task;
    bool hasReturned = false;
    bool hasFailed = false;
};

// True once start-up has stopped for good: the client's, or that of the second framework's host, whose start
// scripts failed.
bool HasStartupStopped();

// Saves the last frame as a PNG file.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace Player
