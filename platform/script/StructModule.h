// The "struct" module: numbers and strings packed into bytes and back, as a format of letters describes them.
#pragma once

struct lua_State;

namespace Varnu {

// Leaves the module's table on the stack.
int OpenStruct(lua_State* lua);

}  // namespace Varnu
