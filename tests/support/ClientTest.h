// The fixture for tests of the running client. It lays out a least project in the temporary folder and, on Start,
// runs it under the editor identity from loose scripts. Lua() and RunLua then use the client's own state, in which
// "main.lua" has bound the global table `Game`.
#pragma once

#include "tests/support/EngineTest.h"

namespace Testing {

class ClientTest : public EngineTest {
protected:
    // Paths in the project.
    static constexpr const char* SettingsFile = "client/streamingassets/etc/GameSettings.json";
    static constexpr const char* SplashFile = "client/Assets/Resources/UI/UISplash.prefab";
    static constexpr const char* SceneFile = "client/Assets/Scenes/Start.scene";
    static constexpr const char* MainFile = "lua_dev/Lua/main.lua";

    ClientTest();

    // Makes a new engine from `settings` and loads the start scene: the managers exist, but no frame has run.
    void Wake();
    // Wakes, and runs frames until "main.lua" has run or start-up has stopped. False when it stopped.
    bool TryStart();
    // The same, failing the test when start-up stops. What start-up has logged is taken.
    void Start();
};

}  // namespace Testing
