// Between Lua tables and protocol-buffer messages.
#pragma once

#include <lua.hpp>

#include "platform/script/pb/Schema.h"

namespace Varnu::Pb {

struct Options {
    // A 64-bit value that 32 bits can hold is a number under all three.
    enum class Int64 { AsNumber, AsString, AsHexString };
    enum class Defaults { ForProto3, Never, Always };

    bool enumAsName = true;
    Int64 int64 = Int64::AsNumber;
    Defaults defaults = Defaults::ForProto3;
};

// Sets the message's fields from the table at an absolute index. Keys that name no field are ignored. Throws for a
// value that does not suit its field.
void FillMessage(lua_State* lua, int table, Message& message);

// Sets the message's fields in the table at the top of the stack.
void FillTable(lua_State* lua, const Message& message, const Options& options);

}  // namespace Varnu::Pb
