// Between Lua tables and the wire format. No message object stands in between: that would take thrice as long.
#pragma once

#include <google/protobuf/wire_format_lite.h>

#include <lua.hpp>

#include "platform/script/pb/Schema.h"

namespace Varnu::Pb {

using WireFormat = google::protobuf::internal::WireFormatLite;

struct Options {
    // A 64-bit value that 32 bits can hold is a number under all three.
    enum class Int64 { AsNumber, AsString, AsHexString };
    enum class Defaults { ForProto3, Never, Always };

    bool enumAsName = true;
    Int64 int64 = Int64::AsNumber;
    Defaults defaults = Defaults::ForProto3;
};

// Of nested messages, both ways.
constexpr int MaxDepth = 100;

// Throws for a group, which is not supported.
WireFormat::WireType WireTypeOf(const FieldDescriptor& field);

// From the table at an absolute index. Keys that name no field are ignored. Throws for a value that does not suit its
// field.
std::string Encode(lua_State* lua, int table, const Descriptor& type);

// Into the table at the top of the stack. Unknown fields are skipped. Throws for bytes that are no such message.
void Decode(lua_State* lua, const Descriptor& type, std::string_view bytes, const Options& options);

}  // namespace Varnu::Pb
