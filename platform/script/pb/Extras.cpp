// pb.io, pb.conv and pb.unsafe: files and standard streams as bytes, the wire's conversions of single values, and the
// forms of decoding that take a length.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/script/pb/Call.h"

namespace Varnu::Pb {
namespace {

using Orvid::Error;

// Gives scripts three tables of functions: reading and writing whole files and standard streams,
// converting single values to and from their wire form, and decoding or slicing bytes up to a
// given length. `SetSubmodules` builds the tables, and each function runs through `Enter`, which
// hands it a Call with the arguments and options. Bad arguments are thrown as errors, while a file
// that cannot be opened or written gives nil and a message, which is what this helper pushes.
int Failure(lua_State* lua, const std::string& message) {
    lua_pushnil(lua);
    PushText(lua, message);
    return 2;
}

// The whole of a file, or of the standard input without a name.
int Read(Call& call) {
    // Reads until the input ends, so it waits as long as the other side keeps it open.
    if (call.IsAbsent(1)) {
        std::string bytes(std::istreambuf_iterator<char>(std::cin), {});
        return PushText(call.lua, bytes), 1;
    }
    const std::string path(call.Text(1));
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure(call.lua, "cannot open " + path);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    return PushText(call.lua, bytes), 1;
}

// Appends each argument's bytes before asking for the next, as a Call has only one string to copy
// into. Without arguments the result is empty.
std::string Joined(Call& call, int first) {
    std::string bytes;
    for (int number = first; number <= call.Count(); ++number) bytes += call.Bytes(number);
    return bytes;
}

int Write(Call& call) {
    const std::string bytes = Joined(call, 1);
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the state is asked for, so that the result covers the flush too.
    std::cout.flush();
    lua_pushboolean(call.lua, std::cout.good());
    return 1;
}

int Dump(Call& call) {
    const std::string path(call.Text(1));
    // Gathered before the file is opened, because opening empties it: an argument that raises an
    // error leaves the old contents alone.
    const std::string bytes = Joined(call, 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // On a file that did not open the write fails as well, so this one test covers both.
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return Failure(call.lua, "cannot write " + path);
    lua_pushboolean(call.lua, true);
    return 1;
}

uint64_t IntegerArgument(const Call& call) {
    const std::optional<uint64_t> bits = IntegerAt(call.lua, Call::At(1));
    if (!bits) throw Error("argument 1 must be an integer, got {}", Vm::Describe(call.lua, Call::At(1)));
    return *bits;
}

double NumberArgument(const Call& call) {
    // Checks the type itself, since `lua_tonumber` would accept a string such as "1.5" and turn
    // other values into 0.
    if (lua_type(call.lua, Call::At(1)) != LUA_TNUMBER)
        throw Error("argument 1 must be a number, got {}", Vm::Describe(call.lua, Call::At(1)));
    return lua_tonumber(call.lua, Call::At(1));
}

template <class Result, Result (*Convert)(uint64_t)>
int ConvertInteger(Call& call) {
    const Result result = Convert(IntegerArgument(call));
    // A Lua number is a double, exact for all 32-bit integers but only up to 2^53 beyond them.
    // Wide results therefore go out in the form that the int64 option asks for.
    if constexpr (sizeof(Result) == 8) {
        PushWide(call.lua, result, call.options.int64);
    } else {
        lua_pushnumber(call.lua, result);
    }
    return 1;
}

// Widens with the sign, as the wire does for int32: low bits 0xFFFFFFFF become -1 with all 64 bits
// set.
int64_t Int32ToWire(uint64_t bits) {
    return static_cast<int32_t>(bits);
}
uint32_t ToUint32(uint64_t bits) {
    return static_cast<uint32_t>(bits);
}
// Keeps the low 32 bits and reads them as signed: 4294967295 gives -1.
int32_t ToInt32(uint64_t bits) {
    return static_cast<int32_t>(bits);
}
// ZigZag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3.
uint32_t Sint32ToWire(uint64_t bits) {
    return ZigZag32(static_cast<int32_t>(bits));
}
int32_t Sint32FromWire(uint64_t bits) {
    return UnZigZag32(static_cast<uint32_t>(bits));
}
uint64_t Sint64ToWire(uint64_t bits) {
    return ZigZag64(static_cast<int64_t>(bits));
}
int64_t Sint64FromWire(uint64_t bits) {
    return UnZigZag64(bits);
}

// Narrows to a float first, then gives its bits as an integer: 1.0 becomes 0x3F800000, which is
// 1065353216.
int EncodeFloat(Call& call) {
    lua_pushnumber(call.lua, std::bit_cast<uint32_t>(static_cast<float>(NumberArgument(call))));
    return 1;
}

int DecodeFloat(Call& call) {
    lua_pushnumber(call.lua, std::bit_cast<float>(static_cast<uint32_t>(IntegerArgument(call))));
    return 1;
}

// The bits of 1.0 are 4607182418800017408, far beyond 2^53, hence `PushWide`. A set sign bit makes
// the integer negative.
int EncodeDouble(Call& call) {
    PushWide(call.lua, std::bit_cast<int64_t>(NumberArgument(call)), call.options.int64);
    return 1;
}

int DecodeDouble(Call& call) {
    lua_pushnumber(call.lua, std::bit_cast<double>(IntegerArgument(call)));
    return 1;
}

// Only bytes that the module can see the end of: a raw pointer cannot be checked, so it is refused.
std::string_view LengthBytes(Call& call, int number) {
    if (lua_type(call.lua, Call::At(number)) == LUA_TLIGHTUSERDATA)
        throw Error("argument {} is a raw pointer, which cannot be checked; give a string", number);
    const std::string_view bytes = call.Bytes(number);
    if (call.IsAbsent(number + 1)) return bytes;
    const std::optional<uint64_t> length = IntegerAt(call.lua, Call::At(number + 1));
    // With 5 bytes, lengths 0 to 5 are accepted and 6 is an error.
    if (!length || *length > bytes.size()) throw Error("argument {} must be a length within the bytes", number + 1);
    return bytes.substr(0, *length);
}

int UnsafeDecode(Call& call) {
    const Type& type = call.MessageType(1);
    const std::string_view bytes = LengthBytes(call, 2);
    // Made after the arguments are checked, so that it lies on top of the stack as the result.
    lua_newtable(call.lua);
    Decode(call.MakeContext(), type, bytes);
    return 1;
}

int UnsafeSlice(Call& call) {
    // An own copy, which the slice then keeps, so it does not depend on the argument staying
    // alive.
    std::string bytes(LengthBytes(call, 1));
    SetView(PushSlice(call.lua), std::move(bytes));
    return 1;
}

// Keeps the names callable, so a script gets this message instead of Lua's complaint about calling
// nil.
int Refuse(Call&) {
    throw Error("raw pointers and states shared between Lua states are not offered");
}

constexpr Function IoFunctions[] = {{"read", Enter<Read>}, {"write", Enter<Write>}, {"dump", Enter<Dump>}};

// Both uint32 entries share one conversion, since the wire holds such a value unchanged.
constexpr Function ConvFunctions[] = {
    {"encode_int32", Enter<ConvertInteger<int64_t, Int32ToWire>>},
    {"decode_int32", Enter<ConvertInteger<int32_t, ToInt32>>},
    {"encode_uint32", Enter<ConvertInteger<uint32_t, ToUint32>>},
    {"decode_uint32", Enter<ConvertInteger<uint32_t, ToUint32>>},
    {"encode_sint32", Enter<ConvertInteger<uint32_t, Sint32ToWire>>},
    {"decode_sint32", Enter<ConvertInteger<int32_t, Sint32FromWire>>},
    {"encode_sint64", Enter<ConvertInteger<uint64_t, Sint64ToWire>>},
    {"decode_sint64", Enter<ConvertInteger<int64_t, Sint64FromWire>>},
    {"encode_float", Enter<EncodeFloat>},
    {"decode_float", Enter<DecodeFloat>},
    {"encode_double", Enter<EncodeDouble>},
    {"decode_double", Enter<DecodeDouble>},
};

constexpr Function UnsafeFunctions[] = {
    {"decode", Enter<UnsafeDecode>},
    {"slice", Enter<UnsafeSlice>},
    {"touserdata", Enter<Refuse>},
    {"use", Enter<Refuse>},
};

// Leaves the stack as it found it, with the module table on top for the next call. `slot` must be
// an absolute index, because the new table shifts relative ones.
void SetTable(lua_State* lua, int slot, const char* name, std::span<const Function> functions) {
    lua_newtable(lua);
    SetFunctions(lua, slot, fmt::format("pb.{}", name), functions);
    MarkLoaded(lua, name);
    lua_setfield(lua, -2, name);
}

}  // namespace

void MarkLoaded(lua_State* lua, const char* name) {
    lua_getfield(lua, LUA_REGISTRYINDEX, "_LOADED");
    if (lua_istable(lua, -1)) {
        // "_LOADED" now lies on top, so the submodule's table is at -2; a copy is pushed because
        // `lua_setfield` pops its value.
        lua_pushvalue(lua, -2);
        lua_setfield(lua, -2, fmt::format("pb.{}", name).c_str());
    }
    // Removes what `lua_getfield` pushed, whether a table or nil.
    lua_pop(lua, 1);
}

void SetSubmodules(lua_State* lua, int slot) {
    SetBufferClasses(lua, slot);
    SetTable(lua, slot, "io", IoFunctions);
    SetTable(lua, slot, "conv", ConvFunctions);
    SetTable(lua, slot, "unsafe", UnsafeFunctions);
}

}  // namespace Varnu::Pb
