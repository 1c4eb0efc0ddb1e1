/*
 * Fronts a Vm that does the actual work: most members look up a named helper in it and call that
 * with their arguments, while a few run Lua's C functions under Protect. All of these reach the Vm
 * through Open, which throws once Dispose has cleared the pointer. The open states are also listed
 * in one place, for the reset and for the memory total.
 */
#include "platform/script/LuaState.h"

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/StructModule.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Module.h"

extern "C" {
int luaopen_cjson(lua_State*);
int luaopen_cjson_safe(lua_State*);
int luaopen_lpeg(lua_State*);
int luaopen_socket_core(lua_State*);
}

namespace Varnu {
namespace {

constexpr std::pair<std::string_view, lua_CFunction> Libraries[] = {
    {"pb", Pb::Open},         {"lpeg", luaopen_lpeg},
    {"bit", luaopen_bit},     {"socket.core", luaopen_socket_core},
    {"cjson", luaopen_cjson}, {"cjson.safe", luaopen_cjson_safe},
};
// Opened only on request.
constexpr std::pair<std::string_view, lua_CFunction> OptionalLibraries[] = {{"struct", OpenStruct}};

lua_CFunction OpenerOf(std::string_view name) {
    for (const auto& [known, open] : Libraries) {
        if (known == name) return open;
    }
    for (const auto& [known, open] : OptionalLibraries) {
        if (known == name) return open;
    }
    return nullptr;
}

// LPeg's regex-like front end, which scripts require as "re" once "lpeg" is open.
constexpr std::string_view LpegRe =
#include "platform/script/re.lua.inc"
    ;

// A script may hold the very object that owns its state, so a state that nobody closed would never be freed.
std::vector<LuaState*> openStates;
// Dispose takes its state off the list, so the loop ends when the list is empty. Taking the last
// one anew each time also copes with a list that changes during a Dispose, which an iterator would
// not.
const Orvid::OnReset closeStates([] {
    while (!openStates.empty()) openStates.back()->Dispose();
});

const ClassInfo& RequireClass(const std::string& name) {
    const ClassInfo* info = ClassInfo::Find(name);
    if (!info) throw Orvid::Error("there is no class {} to register", name);
    return *info;
}

}  // namespace

LuaState::LuaState() : vm(new Vm) {
    openStates.push_back(this);
}

void LuaState::Dispose() {
    // Leaving the list and clearing `vm` both come before Close, so whatever runs during the
    // closing already finds this state closed, and a second Dispose does nothing.
    std::erase(openStates, this);
    if (vm) std::exchange(vm, nullptr)->Close();
}

void LuaState::OpenLibrary(const std::string& name) {
    const lua_CFunction open = OpenerOf(name);
    if (!open) throw Orvid::Error("there is no native library {}", name);
    Open().Protect([&](lua_State* lua) {
        // The registry's "_LOADED" is the table that scripts see as package.loaded. The opener
        // gets the module's name as its one argument, as `require` would pass it, and its one
        // result is stored under that name, so a later `require` finds it there.
        lua_getfield(lua, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushcfunction(lua, open);
        lua_pushstring(lua, name.c_str());
        lua_call(lua, 1, 1);
        lua_setfield(lua, -2, name.c_str());
        if (name != "lpeg") return;
        lua_getglobal(lua, "package");
        lua_getfield(lua, -1, "preload");
        // The chunk is only compiled here and runs when a script first requires "re". On failure
        // the message is on top of the stack, where lua_error takes it from.
        if (luaL_loadbuffer(lua, LpegRe.data(), LpegRe.size(), "=re") != 0) lua_error(lua);
        lua_setfield(lua, -2, "re");
    });
}

void LuaState::OpenAllLibraries() {
    for (const auto& [name, open] : Libraries) OpenLibrary(std::string(name));
}

void LuaState::SetFileReader(Orvid::Ref<LuaFileReader> reader) {
    Open().fileReader = std::move(reader);
}

void LuaState::RegisterClass(const std::string& name) {
    Publish(name, &RequireClass(name));
}

void LuaState::RegisterModule(const std::string& module) {
    // The dot keeps out names that merely start alike: "Varnu" matches "Varnu.LuaClient" but not
    // "VarnuTools.Thing". Classes are skipped only if Preload named them before this call.
    const std::string prefix = module + ".";
    for (const ClassInfo* info : ClassInfo::All()) {
        if (info->name.starts_with(prefix) && std::ranges::count(preloaded, info->name) == 0) Publish(info->name, info);
    }
}

void LuaState::Preload(const std::string& name) {
    // RequireClass throws before anything is added, so an unknown name leaves the list as it was.
    Helper("preload").Call(preloaded.emplace_back(RequireClass(name).name));
}

void LuaState::RegisterCallbackType(const std::string& path) {
    Helper("publishCallbackType").Call(path);
}

void LuaState::SetCompiling(bool isOn) {
    Open().Protect([&](lua_State* lua) {
        // With the engine mode the index 0 names no function: the switch applies to the whole
        // state.
        luaJIT_setmode(lua, 0, LUAJIT_MODE_ENGINE | (isOn ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
    });
}

void LuaState::HostTasksOn(Orvid::Behaviour& host) {
    Helper("setTaskHost").Call(host);
}

void LuaState::Start() {
    Publish("UpdateBeat", updateBeat);
    Publish("LateUpdateBeat", lateUpdateBeat);
    Publish("FixedUpdateBeat", fixedUpdateBeat);
}

void LuaState::DoFile(const std::string& fileName) {
    Helper("doFile").Call(fileName);
}

LuaFunction LuaState::Compile(std::string_view source, const std::string& chunkName) {
    return Helper("compile").Call<LuaFunction>(source, chunkName);
}

Orvid::Task LuaState::NewTask(const LuaFunction& body) {
    return Helper("newTask").Call<Orvid::Task>(body);
}

LuaTable LuaState::Globals() {
    return Helper("globals").Call<LuaTable>();
}

LuaTable LuaState::NewTable() {
    return Helper("newTable").Call<LuaTable>();
}

LuaFunction LuaState::GetFunction(const std::string& path) {
    return Helper("findFunction").Call<LuaFunction>(path);
}

void LuaState::CollectGarbage() {
    Open().Protect([](lua_State* lua) { lua_gc(lua, LUA_GCCOLLECT, 0); });
}

size_t LuaState::MemoryInUse() const {
    // Lua reports whole kilobytes and the remaining bytes separately: 300 and 512 give 300 * 1024
    // + 512 = 307712.
    return static_cast<size_t>(lua_gc(Open().main, LUA_GCCOUNT, 0)) * 1024 + lua_gc(Open().main, LUA_GCCOUNTB, 0);
}

size_t LuaState::MemoryOfAllStates() {
    size_t total = 0;
    // MemoryInUse throws for a closed state, so this relies on Dispose having taken such states
    // off the list.
    for (const LuaState* state : openStates) total += state->MemoryInUse();
    return total;
}

size_t LuaState::ReferenceCount() const {
    return Open().references.size();
}

Vm& LuaState::Open() const {
    if (!vm) throw Orvid::Error("the Lua state has been closed");
    return *vm;
}

LuaFunction LuaState::Helper(const char* name) {
    return Open().Helper(name);
}

}  // namespace Varnu
