// The binding's inside: one LuaJIT state, and the crossing of values and calls. Only this folder includes it.
#pragma once

#include <deque>
#include <lua.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/script/LuaFileReader.h"
#include "platform/script/LuaReference.h"
#include "platform/types/ClassInfo.h"

namespace Varnu {

using Orvid::Argument;
using Orvid::ClassInfo;
using Orvid::Entity;
using Orvid::Kind;
using Orvid::Type;

// What lua_type gives for a value of LuaJIT's foreign function interface.
constexpr int LuaTypeCData = 10;

// Of a string or a number.
inline std::string_view TextAt(lua_State* lua, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(lua, index, &length);
    return {text, length};
}

inline void PushText(lua_State* lua, std::string_view text) {
    lua_pushlstring(lua, text.empty() ? "" : text.data(), text.size());
}

// The content of every userdata that the binding makes.
struct Box {
    // Random, and hidden from scripts, so that they cannot put it into a userdata of another library.
    static const uintptr_t Seal;

    uintptr_t seal;
    const ClassInfo* info = nullptr;  // Of an entity, a struct or an enumeration's value.
    const Type* type = nullptr;       // Of `data`; null for an entity.
    void* data = nullptr;
    const Type* sharedType = nullptr;  // When `keeper` is a shared container.
    // The entity itself, or the one that `data` lies in: watched if the scene owns it, and kept otherwise.
    Orvid::AnyRef keeper;
    Orvid::AnyHandle watched;
    // An entity that the box's record keeps for it.
    Entity* kept = nullptr;

    // Null for any other value, a foreign userdata too.
    static Box* At(lua_State* lua, int index) {
        auto* box = static_cast<Box*>(lua_touserdata(lua, index));
        return box && lua_objlen(lua, index) >= sizeof(Box) && box->seal == Seal ? box : nullptr;
    }
    static Box& New(lua_State* lua, size_t extraBytes = 0);

    void Hold(Entity* entity);
    Entity* GetEntity() const {
        if (kept) return kept->IsDestroyed() ? nullptr : kept;
        return keeper.Remains() ? keeper.GetEntity() : watched.GetEntity();
    }
    // Throws when what the data lies in has been destroyed.
    void* CheckedData() const;
};

// How well a Lua value suits a type. Overloads are chosen by the sum.
enum Fit { NoFit, Tolerated, Converted, Good, Exact };

class Vm {
public:
    Vm();
    Vm(const Vm&) = delete;
    Vm& operator=(const Vm&) = delete;

    // Releases every reference and frees this object: at once, or when the scripts that are running have returned.
    void Close();

    // Runs code that uses the Lua API. A Lua error comes out as ScriptError, and the stack is left as it was.
    void Protect(const std::function<void(lua_State*)>& body);
    // Calls the value in a slot of the registry.
    void Call(int slot, std::span<const Argument> arguments, const Type* resultType, void* result);
    // The same with numbers for arguments and no result.
    void CallWithNumbers(int slot, std::span<const double> numbers);
    // A function of the table that Prelude.lua returns.
    LuaFunction Helper(const char* name);
    void PushHelper(lua_State* lua, const char* name) const;

    // Vm.Push.cpp
    void Push(lua_State* lua, Argument value);
    // A list or map that scripts change in place. Null for an owner means that it lasts as long as the state.
    void PushView(lua_State* lua, const Type& type, void* container, Entity* owner);
    void PushEntity(lua_State* lua, Entity* entity);
    void PushEnum(lua_State* lua, const ClassInfo& info, int64_t value);

    // Vm.Read.cpp
    Fit FitOf(lua_State* lua, int index, const Type& type);
    // Into a default-constructed object. False when the value does not fit; throws when it is out of range.
    bool TryRead(lua_State* lua, int index, const Type& type, void* data);
    void Read(lua_State* lua, int index, const Type& type, void* data);
    // What a value is, for messages.
    static std::string Describe(lua_State* lua, int index);

    // Vm.Classes.cpp
    void PushClass(lua_State* lua, const ClassInfo& info);
    const ClassInfo* ClassAt(lua_State* lua, int index) const;
    // Calls with the arguments from the stack index `first` on, and gives the number of results pushed.
    int Invoke(lua_State* lua, const Orvid::Function& function, void* self, Entity* owner, int first);

    lua_State* const main;
    std::unordered_set<LuaReference*> references;
    // Where this state's scripts come from; the installed reader when it is empty.
    Orvid::Ref<LuaFileReader> fileReader;

    // The state that the innermost native call was entered with: a coroutine's own when a script calls from one.
    // Calls from C++ into Lua work on it, since LuaJIT lets only the running thread's stack be used.
    lua_State* Running() const { return running; }
    // Makes a native call's state the running one for its length.
    class Caller {
    public:
        Caller(Vm& vm, lua_State* lua) : vm(vm), outer(std::exchange(vm.running, lua)) {}
        Caller(const Caller&) = delete;
        Caller& operator=(const Caller&) = delete;
        ~Caller() { vm.running = outer; }

    private:
        Vm& vm;
        lua_State* const outer;
    };

    // A method of one overload that takes and gives nothing but floats and ints, laid out flat, so that a call follows
    // no pointer beyond its member.
    struct NumericMethod {
        Orvid::NumberThunk call = nullptr;
        Orvid::Target target;
        const ClassInfo* owner = nullptr;
        bool hasResult = false;
        uint8_t count = 0;
    };

    // A member of a class as its Lua closures know it.
    struct Member {
        Vm& vm;
        std::string label;
        std::vector<const Orvid::Function*> overloads;
        const Orvid::Variable* variable = nullptr;
        NumericMethod numeric;
    };
    std::deque<Member> members;

private:
    // Calls from C++ into Lua use the C stack, which LuaJIT does not watch.
    static constexpr int MaxCallDepth = 160;

    class Entry;
    struct ClassSlots {
        int table, metatable, enumValues;
    };

    ~Vm();
    void ReleaseReferences();

    // Vm.Boxes.cpp
    void SetUpBoxes(lua_State* lua);
    // The entity's box that scripts can still reach; false, with nothing pushed, when there is none.
    bool PushKnownBox(lua_State* lua, Entity* entity);
    // Makes the box at the top of the stack the entity's.
    void RecordBox(lua_State* lua, Entity* entity, bool keeps);
    // Gives the number that the next record takes, having made room for it in the array part of the boxes' table.
    uint32_t NextBoxNumber(lua_State* lua);
    void GrowBoxes(lua_State* lua, uint32_t number);
    // Lets go of the entities whose boxes a collection has cleared.
    void SweepBoxes(lua_State* lua);
    void ForgetBoxes();
    Orvid::AnyRef DropRecord(uint32_t number);
    // Leaves an object whose finaliser sweeps at the end of the next collection cycle.
    void ArmSweep(lua_State* lua);
    static int SweepAtCycleEnd(lua_State* lua);
    void RunPrelude(lua_State* lua);
    // Calls the value in a slot of the registry with what `pushArguments` pushes; it gives the count of values pushed.
    template <class PushArguments>
    void CallSlot(int slot, PushArguments pushArguments, const Type* resultType, void* result);
    void CallOnStack(lua_State* lua, int handler, int argumentCount, int resultCount);
    // With the error at the top of the stack.
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowScriptError(lua_State* lua);
    // Gives back what the members took from the pool that all states share. Vm.Classes.cpp.
    void ReleaseEntries();

    const ClassSlots& SlotsOf(lua_State* lua, const ClassInfo& info);
    void PushInteger(lua_State* lua, const Type& type, const void* data);
    void PushStruct(lua_State* lua, Argument value);
    void PushCallable(lua_State* lua, Argument value);
    Box& PushCopy(lua_State* lua, Argument value, const char* metatable);

    const Type* WideIntegerAt(lua_State* lua, int index);
    Fit FitOfNumber(lua_State* lua, int index, const Type& type);
    Fit FitOfTable(lua_State* lua, int index, const Type& type);
    void ReadFitting(lua_State* lua, int index, const Type& type, void* data);
    void ReadBox(const Box& box, const Type& type, void* data);
    void ReadTable(lua_State* lua, int index, const Type& type, void* data);
    void ReadStruct(lua_State* lua, int index, const ClassInfo& info, void* data);
    Orvid::Value ReadAny(lua_State* lua, int index);
    Orvid::AnyRef NewReference(lua_State* lua, int index);

    lua_State* running = main;
    int callDepth = 0;
    int tableDepth = 0;
    bool isClosing = false;
    // Slots of the registry.
    int errorHandler = LUA_NOREF, helpers = LUA_NOREF, boxesByEntity = LUA_NOREF, sweepMetatable = LUA_NOREF;
    // The numbers of its records of entities' boxes.
    std::vector<uint32_t> boxRecords;
    // The numbers below it lie in the array part of the boxes' table.
    uint32_t boxSlots = 0;
    // Empty between sweeps.
    std::vector<Orvid::AnyRef> sweptKeepers;
    // The class of the latest entity that was given a box, by its dynamic type.
    struct {
        const std::type_info* type = nullptr;
        const ClassInfo* info = nullptr;
        int metatable = LUA_NOREF;
    } lastBoxed;
    std::unordered_map<const ClassInfo*, ClassSlots> classes;
    std::unordered_map<const void*, const ClassInfo*> classesByTable;
};

// The commonest values, without the detour through Vm::Push. False for any other.
inline bool TryPushNumber(lua_State* lua, Argument value) {
    if (value.type == &Orvid::typeOf<float>) return lua_pushnumber(lua, *static_cast<const float*>(value.data)), true;
    if (value.type == &Orvid::typeOf<int>) return lua_pushnumber(lua, *static_cast<const int*>(value.data)), true;
    return false;
}

// Pushes the message for an exception that is about to become a Lua error.
void PushFailure(lua_State* lua, std::string_view label, const std::exception& error);

// Runs the body of a C function. An exception becomes a Lua error once everything in C++ has been unwound.
template <class Body>
int Boundary(lua_State* lua, std::string_view label, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        PushFailure(lua, label, error);
    }
    return lua_error(lua);
}

// Sets the C functions that Prelude.lua builds on in the table at the top of the stack. Natives.cpp.
void SetNatives(Vm& vm, lua_State* lua);

}  // namespace Varnu
