// The `pb` module: protocol buffers for scripts. docs/scripting.md lists its calls.
#pragma once

struct lua_State;

namespace Varnu::Pb {

// Pushes a new module, with no types loaded.
int Open(lua_State* lua);

}  // namespace Varnu::Pb
