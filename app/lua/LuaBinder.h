// The registration list: everything that scripts can name. It is defined in the assembly.
#pragma once

#include "platform/script/LuaState.h"

namespace Morvane {

class LuaBinder {
public:
    // What Bind makes known, by full name: "Morvane.QvUIDrag.DragMode".
    struct Listing {
        std::vector<std::string> classes;        // Every class and enumeration, in the order of their names.
        std::vector<std::string> preloaded;      // Those of the classes that a script must require first.
        std::vector<std::string> callbackTypes;  // The functions that turn a script function into a callback.
    };

    // Once for each state, before any script.
    static void Bind(Varnu::LuaState& state);
    static Listing Registered();
};

}  // namespace Morvane
