// What every function of the `pb` module shares: the state that it works on, and the reading of its arguments.
#pragma once

#include "platform/base/Error.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {

// The loaded types and the options. Its userdata's environment holds the tables of hooks and defaults, so that
// swapping the state swaps them all.
struct State {
    std::shared_ptr<const Schema> schema = std::make_shared<Schema>();
    Options options;
};

// The one upvalue of every function of a module that `Open` makes: which state is in force. Each Lua state that opens
// the module has its own.
struct Slot {
    State* current = nullptr;
    int hookDepth = 0;
};

// A growable writer of bytes.
struct Buffer {
    std::string bytes;
};

// A reader of bytes with nested views; the first view is the whole.
struct Slice {
    struct View {
        size_t begin = 0, at = 0, end = 0;
    };
    std::string bytes;
    std::vector<View> views{View{}};
};

// One call of a script. The environment table of the state in force lies at stack index 1, the arguments after it:
// should a finaliser or a hook load types or swap the state meanwhile, the call keeps what it began with.
struct Call {
    Call(lua_State* lua, Slot& slot);

    // The script's argument `number`, counted from 1.
    static int At(int number) { return number + 1; }
    int Count() const { return lua_gettop(lua) - 1; }
    bool IsAbsent(int number) const { return lua_isnoneornil(lua, At(number)); }

    std::string_view Text(int number) const;
    // A string, a byte array such as the network hands to scripts, a buffer, or what is left of a slice's view.
    // Copied where a hook could change it meanwhile.
    std::string_view Bytes(int number);
    const Type& FindType(int number) const;
    const Type& MessageType(int number) const;
    Context MakeContext() const { return {lua, *schema, options, 1, &slot.hookDepth}; }
    // What the scripts set: the state in force now.
    State& Current() const { return *slot.current; }

    lua_State* lua;
    Slot& slot;
    std::shared_ptr<const Schema> schema;
    Options options;
    std::string copy;
};

Buffer* BufferAt(lua_State* lua, int index);
Slice* SliceAt(lua_State* lua, int index);
Slice& PushSlice(lua_State* lua);
// Gives the slice new bytes, with one view of them all.
void SetView(Slice& slice, std::string bytes);

// The part i..j of the bytes, counted as string.sub counts, from the arguments at those numbers.
std::string_view Range(const Call& call, std::string_view bytes, int first);

// "08 96 01"
std::string Hex(std::string_view bytes);

// Makes a C function of the module, with the slot in force as its upvalue and its name for messages.
template <int (*Body)(Call&)>
int Enter(lua_State* lua) {
    Slot& slot = *static_cast<Slot*>(lua_touserdata(lua, lua_upvalueindex(1)));
    return Boundary(lua, TextAt(lua, lua_upvalueindex(2)), [&] {
        if (!slot.current || !slot.current->schema) throw Orvid::Error("the state is closing");
        Call call(lua, slot);
        return Body(call);
    });
}

struct Function {
    const char* name;
    lua_CFunction body;
};

// Sets the functions in the table at the top of the stack; the slot's userdata lies at `slot`.
void SetFunctions(lua_State* lua, int slot, std::string_view prefix, std::span<const Function> functions);

// Set pb.buffer and pb.slice, and with them pb.io, pb.conv and pb.unsafe, in the module table at the top of the stack.
void SetBufferClasses(lua_State* lua, int slot);
// Makes `require "pb.name"` give the table at the top of the stack, which stays there.
void MarkLoaded(lua_State* lua, const char* name);
void SetSubmodules(lua_State* lua, int slot);

}  // namespace Varnu::Pb
