// Between Lua tables and the wire format. No message object stands in between: that would take thrice as long.
#pragma once

#include <lua.hpp>

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/script/pb/Schema.h"

namespace Varnu::Pb {

struct Options {
    // A 64-bit value that 32 bits can hold is a number under all three.
    enum class Int64 { AsNumber, AsString, AsHexString };
    enum class Defaults { ForProto3, Never, Always, Metatable };

    bool enumAsName = true;
    Int64 int64 = Int64::AsNumber;
    Defaults defaults = Defaults::ForProto3;
    bool decodeHooks = false;
    bool encodeHooks = false;
    bool encodeDefaults = false;
    bool defaultArrays = false;
    bool defaultMessages = false;
    bool encodeOrder = false;
};

// Of nested messages, both ways.
constexpr int MaxDepth = 100;

// Reads the wire's primitives from a range of bytes. Each reading gives false, and moves nothing, when the bytes end
// or are malformed.
struct WireReader {
    WireReader(std::string_view bytes)
        : begin(reinterpret_cast<const uint8_t*>(bytes.data())), at(begin), end(begin + bytes.size()) {}

    bool Varint(uint64_t& value) {
        if (at < end && *at < 0x80) return value = *at++, true;
        uint64_t result = 0;
        const uint8_t* next = at;
        for (int shift = 0; shift < 64 && next < end; shift += 7) {
            const uint8_t byte = *next++;
            result |= uint64_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return value = result, at = next, true;
        }
        return false;
    }
    bool Fixed32(uint32_t& value) {
        if (end - at < 4) return false;
        std::memcpy(&value, at, 4);
        at += 4;
        return true;
    }
    bool Fixed64(uint64_t& value) {
        if (end - at < 8) return false;
        std::memcpy(&value, at, 8);
        at += 8;
        return true;
    }
    bool Delimited(std::string_view& value) {
        const uint8_t* start = at;
        uint64_t length = 0;
        if (!Varint(length) || length > static_cast<uint64_t>(end - at)) return at = start, false;
        value = {reinterpret_cast<const char*>(at), static_cast<size_t>(length)};
        at += length;
        return true;
    }
    // Past a value of that wire type; a group is skipped with everything in it.
    bool Skip(WireType wireType, int depth = 0);
    size_t Offset() const { return static_cast<size_t>(at - begin); }
    bool AtEnd() const { return at >= end; }

    const uint8_t* begin;
    const uint8_t* at;
    const uint8_t* end;
};

// Appends the wire's primitives.
struct WireWriter {
    void Varint(uint64_t value) {
        while (value >= 0x80) {
            output.push_back(static_cast<char>(value | 0x80));
            value >>= 7;
        }
        output.push_back(static_cast<char>(value));
    }
    void Fixed32(uint32_t value) { output.append(reinterpret_cast<const char*>(&value), 4); }
    void Fixed64(uint64_t value) { output.append(reinterpret_cast<const char*>(&value), 8); }
    void Tag(int32_t number, WireType wireType) { Varint((static_cast<uint64_t>(number) << 3) | wireType); }
    void Delimited(std::string_view bytes) {
        Varint(bytes.size());
        output.append(bytes);
    }
    // Reserves a byte for a length that is known only once the content is written.
    size_t OpenLength() {
        output.push_back(0);
        return output.size();
    }
    void CloseLength(size_t start);

    std::string& output;
};

inline uint32_t ZigZag32(int32_t value) {
    return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
}
inline uint64_t ZigZag64(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
inline int32_t UnZigZag32(uint32_t value) {
    return static_cast<int32_t>((value >> 1) ^ (0u - (value & 1)));
}
inline int64_t UnZigZag64(uint64_t value) {
    return static_cast<int64_t>((value >> 1) ^ (0ull - (value & 1)));
}

// The integer that a number stands for on the wire: a fraction is truncated and a value beyond 64 bits wraps.
// Throws for what is not finite.
std::optional<uint64_t> WrapToBits(double number);
// The bits of a number, a text of one, or a 64-bit value of the foreign function interface; none for anything else.
std::optional<uint64_t> IntegerAt(lua_State* lua, int index);
// "123", "#123", "-0x7B", "#-0x7B", or LuaJIT's own "123LL". A value beyond the signed range keeps its bits.
std::optional<uint64_t> ParseWideInteger(std::string_view text);

// The state of one call: its types, its options and the environment table of the module's state.
struct Context {
    lua_State* lua;
    const Schema& schema;
    const Options& options;
    int environment;  // absolute stack index of the state's table of hooks and defaults
    int* hookDepth;   // of hooks that run pb calls themselves
};

// Appends the value at an absolute index, which should be a table. Keys that name no field are ignored. Throws for a
// value that does not suit its field.
void Encode(const Context& context, int index, const Type& type, std::string& output);

// Into the table at the top of the stack, which a hook may replace. Unknown fields are skipped. Throws for bytes that
// are no such message.
void Decode(const Context& context, const Type& type, std::string_view bytes);

// Pushes the state's table of declared defaults for the type: made once, kept in the environment.
void PushDefaults(const Context& context, const Type& type);

// Calls the function at the top of the stack with the value below it, and leaves the result in the value's place
// unless it is nil. A Lua error becomes an exception.
void CallHook(const Context& context);

// Pushes a 64-bit integer as the int64 option says: "#123" or "#0x7B" when it needs more than 32 bits.
template <class Wide>
void PushWide(lua_State* lua, Wide value, Options::Int64 mode) {
    const bool isNarrow = std::in_range<int32_t>(value) || std::in_range<uint32_t>(value);
    if (isNarrow || mode == Options::Int64::AsNumber) return lua_pushnumber(lua, static_cast<double>(value));
    const std::string text = mode == Options::Int64::AsString ? fmt::format("#{}", value)
                             : std::cmp_less(value, 0) ? fmt::format("#-0x{:X}", 0 - static_cast<uint64_t>(value))
                                                       : fmt::format("#0x{:X}", static_cast<uint64_t>(value));
    lua_pushlstring(lua, text.data(), text.size());
}

}  // namespace Varnu::Pb
