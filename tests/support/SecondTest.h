// The fixture for tests of the second framework: an engine whose streaming-assets folder holds the framework's
// settings file and its scripts. WakeHost brings an object with its host to life; Lua() and RunLua then use the
// host's own state.
#pragma once

#include "second/shell/Main.h"
#include "tests/support/EngineTest.h"

namespace Testing {

class SecondTest : public EngineTest {
protected:
    static constexpr const char* DefaultMain = R"(
        function InitNecessary() end
        Network = { Start = function() end, Unload = function() end }
        NetworkSocial = Network)";

    SecondTest();

    // A script of the packaged "Lua/" folder, by its name there ("Main.lua").
    void WriteScript(std::string_view name, std::string_view source);
    // Writes "Main.lua" and wakes an object "GameManager" with the host.
    Zelkin::Main& WakeHost(std::string_view mainLua = DefaultMain);
    // The texts that scripts printed since they were last taken.
    std::vector<std::string> TakePrinted();
    // An overlay canvas with an event system, one unit for each pixel, for widgets to go under.
    Orvid::Transform& ShowCanvas();
    // With the left mouse button, where the window's own clicks enter; two frames.
    void Click(Orvid::Vector2 at);
};

}  // namespace Testing
