/*
 * Carries calls from C++ into one Lua state and turns what fails on the way into exceptions. A
 * call opens an Entry, which sees that the error handler lies beneath the function and its
 * arguments, and then runs through CallOnStack, where an error that AddTraceback has described
 * becomes a ScriptError. The constructor loads the prelude and keeps the table it returns in the
 * registry, from which Helper and PushHelper serve. The entries share a depth count: it limits
 * nesting, and it puts off the deletion that Close asks for until the outermost call has ended.
 */
#include "platform/script/Vm.h"

#include <cstring>
#include <random>

#include "platform/base/Error.h"

namespace Varnu {
namespace {

constexpr std::string_view Prelude =
#include "platform/script/Prelude.lua.inc"
    ;

// Where the error was raised: the innermost script function with a line, as "chunk:line: ".
void PushPlace(lua_State* lua) {
    // Exactly one string is pushed, an empty one if no function has a line, so the caller can
    // count on it when it concatenates. Level 0 is the running C function, and other native
    // functions have the line -1, which the test passes over.
    lua_Debug place;
    for (int level = 1; lua_getstack(lua, level, &place); ++level) {
        if (lua_getinfo(lua, "Sl", &place) && place.currentline > 0) {
            lua_pushfstring(lua, "%s:%d: ", place.short_src, place.currentline);
            return;
        }
    }
    lua_pushliteral(lua, "");
}

// The text of an error value that is no string. A __tostring that raises, or gives no text, gives a placeholder.
void PushErrorText(lua_State* lua, int index) {
    const char* failure = "";
    // Nothing is pushed when the field is missing, so the stack needs no clearing on that path.
    if (luaL_getmetafield(lua, index, "__tostring")) {
        lua_pushvalue(lua, index);
        // The metamethod is script code and may raise, and an error must not leave the handler,
        // hence the nested lua_pcall. A number passes as text too.
        if (lua_pcall(lua, 1, 1, 0) == 0 && lua_isstring(lua, -1)) return;
        lua_pop(lua, 1);
        failure = " whose __tostring failed";
    }
    PushPlace(lua);
    lua_pushfstring(lua, "(the error is a %s value%s)", luaL_typename(lua, index), failure);
    lua_concat(lua, 2);
}

int AddTraceback(lua_State* lua) {
    // An error that is text is the only argument and so also the top, which lets -1 below find the
    // message in both cases.
    if (!lua_isstring(lua, 1)) PushErrorText(lua, 1);
    // An error that has crossed C++ on its way has its traceback already.
    const char* message = lua_tostring(lua, -1);
    // Level 1 leaves the handler itself out of the traceback.
    if (!std::strstr(message, "\nstack traceback:")) luaL_traceback(lua, lua, message, 1);
    return 1;
}

// The prelude's own frames mean nothing to a script's author, so they are left out, and an error that the prelude
// raised begins with the place in the script instead.
std::string WithoutBindingFrames(std::string_view text) {
    // Cuts the text before each "\n\t" and judges the parts one by one. "[Varnu]:12: bad", with
    // the frames "[Varnu]:12: in function 'f'" and "a.lua:3: in main chunk", loses the first
    // frame, takes "a.lua:3" as the place, and begins with "a.lua:3: bad".
    constexpr std::string_view Binding = "[Varnu]:", FrameStart = "\n\t";
    std::string kept, firstPlace;
    for (size_t start = 0; start < text.size();) {
        // The search starts one further on, or it would find the separator that the current part
        // begins with and never advance.
        const size_t end = std::min(text.find(FrameStart, start + 1), text.size());
        const std::string_view part = text.substr(start, end - start);
        start = end;
        if (!part.starts_with(FrameStart)) {
            kept += part;
            continue;
        }
        const std::string_view frame = part.substr(FrameStart.size());
        if (frame.starts_with(Binding)) continue;
        // Native frames stay in the traceback but cannot be the place, since they name no line of
        // a script.
        if (firstPlace.empty() && !frame.starts_with("[C]") && frame.find(": in ") != std::string_view::npos)
            firstPlace = frame.substr(0, frame.find(": in "));
        kept += part;
    }
    // A traceback of nothing but native frames tells nothing.
    if (firstPlace.empty()) kept = kept.substr(0, kept.find("\nstack traceback:"));
    if (!kept.starts_with(Binding) || firstPlace.empty()) return kept;
    const size_t placeEnd = kept.find(": ");
    return placeEnd == std::string::npos ? kept : firstPlace + kept.substr(placeEnd);
}

// The body arrives as a pointer, which holds because Protect waits for the call to end. Clearing
// the stack lets the body count its own values from 1.
int RunProtected(lua_State* lua) {
    const auto& body = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(lua, 1));
    lua_settop(lua, 0);
    return Boundary(lua, "", [&] { return body(lua), 0; });
}

// debug.setupvalue, refusing native functions: their upvalues are the native records they serve, and any other
// value there would be followed as one.
int SetUpvalue(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TFUNCTION);
    const int index = luaL_checkint(lua, 2);
    luaL_checkany(lua, 3);
    if (lua_iscfunction(lua, 1)) return luaL_argerror(lua, 1, "the upvalues of a native function cannot be changed");
    // lua_setupvalue takes the value from the top, so further arguments have to go first. It gives
    // null for an index with no upvalue, and the script then gets no result.
    lua_settop(lua, 3);
    const char* name = lua_setupvalue(lua, 1, index);
    if (!name) return 0;
    lua_pushstring(lua, name);
    return 1;
}

lua_State* NewState() {
    lua_State* lua = luaL_newstate();
    if (!lua) throw Orvid::Error("there is not enough memory for a Lua state");
    luaL_openlibs(lua);
    // The replacement goes in before any script can run and take hold of the library's own
    // function.
    lua_getglobal(lua, "debug");
    lua_pushcfunction(lua, SetUpvalue);
    lua_setfield(lua, -2, "setupvalue");
    lua_pop(lua, 1);
    return lua;
}

}  // namespace

// The lowest bit is set so that the seal is never zero and a zeroed userdata cannot match it.
const uintptr_t Box::Seal = (uintptr_t{std::random_device()()} << 32 | std::random_device()()) | 1;

// The extra bytes follow the box in the same block, uninitialised. The userdata stays on the
// stack, without a metatable until the caller sets one.
Box& Box::New(lua_State* lua, size_t extraBytes) {
    return *new (lua_newuserdata(lua, sizeof(Box) + extraBytes)) Box{.seal = Seal};
}

void Box::Hold(Entity* entity) {
    // A null entity takes the second branch and leaves an empty keeper.
    if (entity && entity->IsSceneOwned()) {
        watched = Orvid::AnyHandle(entity);
    } else {
        keeper = Orvid::AnyRef(entity);
    }
}

void* Box::CheckedData() const {
    // Data that lies in no entity passes unchecked. The handle's index shows that an entity was
    // watched even when GetEntity no longer finds it.
    const bool hasOwner = kept || keeper.Remains() || watched.Id().index != 0;
    if (hasOwner && !GetEntity()) Orvid::Detail::ThrowMissing(true);
    return data;
}

void PushFailure(lua_State* lua, std::string_view label, const std::exception& error) {
    // A ScriptError already tells its place in its text, so it goes on unchanged. Otherwise the
    // label "A.b" and the error "bad" give "a.lua:7: A.b: bad", with the place of the function
    // that made the native call.
    if (label.empty() || dynamic_cast<const ScriptError*>(&error)) return lua_pushstring(lua, error.what());
    luaL_where(lua, 1);
    lua_pushlstring(lua, label.data(), label.size());
    lua_pushfstring(lua, ": %s", error.what());
    lua_concat(lua, 3);
}

// One call from C++ into Lua, on the running state. It has the error handler on the stack, and restores the stack at
// its end.
class Vm::Entry {
public:
    explicit Entry(Vm& vm) : vm(vm), lua(vm.running) {
        // The handler is pushed before the depth is raised: when PushHandler throws, no destructor
        // runs to lower it again.
        if (vm.callDepth > 0) PushHandler();
        ++vm.callDepth;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() {
        const bool isOutermost = --vm.callDepth == 0;
        // A nested call takes its handler away with the rest, while the outermost leaves the one
        // at index 1 for the next call.
        if (!isOutermost || !isClean) lua_settop(lua, isOutermost ? handler : handler - 1);
        // This has to be the last step, because it closes the state and ends the object that the
        // entry refers to.
        if (isOutermost && vm.isClosing) delete &vm;
    }

    Vm& vm;
    lua_State* const lua;
    // The outermost call finds it at the bottom of the main state's stack, where it always lies.
    int handler = 1;
    // Nothing is left above the handler.
    bool isClean = false;

private:
    void PushHandler() {
        if (vm.callDepth >= MaxCallDepth || !lua_checkstack(lua, 2 * LUA_MINSTACK)) {
            throw Orvid::Error("calls between scripts and the client are nested too deeply");
        }
        lua_rawgeti(lua, LUA_REGISTRYINDEX, vm.errorHandler);
        handler = lua_gettop(lua);
    }
};

Vm::Vm() : main(NewState()) {
    lua_pushcfunction(main, AddTraceback);
    // luaL_ref pops the copy, and the original stays at index 1, where Entry expects it in an
    // outermost call.
    lua_pushvalue(main, -1);
    errorHandler = luaL_ref(main, LUA_REGISTRYINDEX);
    Protect([this](lua_State* lua) { RunPrelude(lua); });
}

Vm::~Vm() {
    // Closing the state still runs finalisers, so the records that they may reach are given up
    // after it.
    lua_close(main);
    ReleaseEntries();
    ForgetBoxes();
}

void Vm::Close() {
    // The flag is set before the release, so that NewReference can add nothing to a set that has
    // been emptied. The object may be gone when this returns.
    isClosing = true;
    ReleaseReferences();
    if (callDepth == 0) delete this;
}

void Vm::ReleaseReferences() {
    // The set is emptied before the walk, so a release that alters it cannot disturb the loop.
    for (LuaReference* reference : std::exchange(references, {})) reference->Release();
}

void Vm::RunPrelude(lua_State* lua) {
    // The "=" makes Lua use the rest of the name as it stands, so frames begin with "[Varnu]:",
    // the mark that WithoutBindingFrames looks for.
    if (luaL_loadbuffer(lua, Prelude.data(), Prelude.size(), "=[Varnu]") != 0) lua_error(lua);
    lua_newtable(lua);
    SetNatives(*this, lua);
    lua_call(lua, 1, 1);
    helpers = luaL_ref(lua, LUA_REGISTRYINDEX);
    SetUpBoxes(lua);
}

void Vm::Protect(const std::function<void(lua_State*)>& body) {
    const Entry entry(*this);
    lua_pushcfunction(entry.lua, RunProtected);
    lua_pushlightuserdata(entry.lua, const_cast<void*>(static_cast<const void*>(&body)));
    CallOnStack(entry.lua, entry.handler, 1, 0);
}

// The stack holds the handler, the function and the arguments, so a result lands at handler + 1.
// The entry clears it, also when the result does not fit and this throws.
template <class PushArguments>
[[gnu::always_inline]] inline void Vm::CallSlot(int slot, PushArguments pushArguments, const Type* resultType,
                                                void* result) {
    Entry entry(*this);
    lua_State* const lua = entry.lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, slot);
    const int count = pushArguments(lua);
    if (!resultType) {
        CallOnStack(lua, entry.handler, count, 0);
        // Reached only without an error: lua_pcall has then taken everything above the handler,
        // and an outermost entry can skip restoring the stack.
        entry.isClean = true;
        return;
    }
    CallOnStack(lua, entry.handler, count, 1);
    if (!TryRead(lua, entry.handler + 1, *resultType, result)) {
        throw Orvid::Error("a script gave {} where {} is needed", Describe(lua, entry.handler + 1), resultType->Name());
    }
}

void Vm::Call(int slot, std::span<const Argument> arguments, const Type* resultType, void* result) {
    const auto pushArguments = [&](lua_State* lua) {
        int count = static_cast<int>(arguments.size());
        for (const Argument& argument : arguments) {
            if (TryPushNumber(lua, argument)) continue;
            if (argument.type->kind == Kind::Variadic) {
                // A variadic argument counts as the values it holds. Three arguments, the last
                // with four values, make 3 + 4 - 1 = 6; an empty one makes 2.
                count += static_cast<int>(static_cast<const Orvid::Variadic*>(argument.data)->size()) - 1;
            }
            Push(lua, argument);
        }
        return count;
    };
    CallSlot(slot, pushArguments, resultType, result);
}

void Vm::CallWithNumbers(int slot, std::span<const double> numbers) {
    const auto pushNumbers = [&](lua_State* lua) {
        for (const double number : numbers) lua_pushnumber(lua, number);
        return static_cast<int>(numbers.size());
    };
    CallSlot(slot, pushNumbers, nullptr, nullptr);
}

void Vm::CallOnStack(lua_State* lua, int handler, int argumentCount, int resultCount) {
    if (lua_pcall(lua, argumentCount, resultCount, handler) != 0) [[unlikely]]
        ThrowScriptError(lua);
}

void Vm::ThrowScriptError(lua_State* lua) {
    // The text belongs to a value on the stack, so it is copied into the exception before the
    // entry's destructor pops that value.
    const char* message = lua_tostring(lua, -1);
    throw ScriptError(message ? WithoutBindingFrames(message) : "a script failed while its error was described");
}

LuaFunction Vm::Helper(const char* name) {
    const Entry entry(*this);
    PushHelper(entry.lua, name);
    LuaFunction helper;
    // While the state is closing, NewReference gives nothing and the function comes back empty.
    static_cast<Orvid::AnyRef&>(helper) = NewReference(entry.lua, -1);
    return helper;
}

void Vm::PushHelper(lua_State* lua, const char* name) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, helpers);
    lua_getfield(lua, -1, name);
    lua_remove(lua, -2);
}

Orvid::AnyRef Vm::NewReference(lua_State* lua, int index) {
    // Close has released the references by then, and a new one would be missed.
    if (isClosing) return {};
    const void* identity = lua_topointer(lua, index);
    // luaL_ref pops what it stores, so it gets a copy and the caller's value stays where it is.
    lua_pushvalue(lua, index);
    return Orvid::New<LuaReference>(*this, luaL_ref(lua, LUA_REGISTRYINDEX), identity);
}

}  // namespace Varnu
