// The registration list: everything that scripts can name. It is defined in the assembly.
#pragma once

#include "platform/script/LuaState.h"

namespace Morvane {

class LuaBinder {
public:
    // Once for each state, before any script.
    static void Bind(Varnu::LuaState& state);
};

}  // namespace Morvane
