// How far start-up has come, for the program that runs the client.
#pragma once

#include "platform/script/LuaState.h"

namespace Morvane {

class Client {
public:
    // The scene has an entry component that woke.
    static bool IsPresent();
    // Empty until "main.lua" has run to its end.
    static Orvid::Ref<Varnu::LuaState> StartedLuaState();
    // Start-up has failed: "main.lua" has not run, and nothing is under way that could lead to it.
    static bool HasStartupStopped();
};

}  // namespace Morvane
