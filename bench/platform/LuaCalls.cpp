// Calls across the binding, against hand-written C API code that checks self with luaL_checkudata.
#include <cstring>
#include <lua.hpp>

#include "bench/Pair.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/script/LuaState.h"
#include "platform/types/Class.h"

namespace {

using namespace Orvid;

// Times three kinds of crossing: a Lua loop calling a method 1,000 times, the same loop reading a
// property, and C++ calling a Lua closure. The client side goes through LuaState and the class
// description of Gauge; the floor runs the same Lua source in a plain state, where the gauge is a
// userdata holding one float. Each side prepares its function before the timed loop.
constexpr const char* MethodLoop =
    "return function(gauge) local sum = 0 for i = 1, 1000 do sum = sum + gauge:Scale(i) end end";
constexpr const char* PropertyLoop =
    "return function(gauge) local sum = 0 for i = 1, 1000 do sum = sum + gauge.factor end end";
// sum is an upvalue, so it lasts between calls: the arguments 3 and 0.5 add 1.5 each time.
constexpr const char* Listener = "local sum = 0 return function(a, b) sum = sum + a * b end";
constexpr const char* GaugeName = "Bench.Gauge";

struct Gauge : Behaviour {
    static void Describe(Class<Gauge>& type) {
        type.Base<Behaviour>().Field("factor", &Gauge::factor).Method("Scale", &Gauge::Scale);
    }
    float Scale(float value) const { return value * factor; }

    float factor = 2;
};

ORVID_CLASS(Gauge, GaugeName);

void ClientLoop(benchmark::State& state, const char* source) {
    Engine engine;
    Varnu::LuaState lua;
    const auto loop = lua.DoString<Varnu::LuaFunction>(source);
    Gauge& gauge = SceneObject::Create("Gauge").AddComponent<Gauge>();
    // One call from C++ starts 1,000 crossings from Lua, so the cost of this outer call is spread
    // over them.
    for (auto _ : state) loop.Call(gauge);
}

void ClientCallback(benchmark::State& state) {
    Varnu::LuaState lua;
    const auto listener = lua.DoString<Callback<void(int, float)>>(Listener);
    for (auto _ : state) listener(3, 0.5f);
}

// A state with the function that the source returns in the registry.
struct PlainState {
    explicit PlainState(const char* source) {
        luaL_openlibs(lua);
        if (luaL_dostring(lua, source)) throw std::runtime_error(lua_tostring(lua, -1));
        // luaL_ref pops the function and anchors it in the registry, which keeps it from being
        // collected and leaves the stack empty.
        function = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    ~PlainState() { lua_close(lua); }

    lua_State* lua = luaL_newstate();
    int function;
};

// Raises a Lua error unless argument 1 is a userdata with the metatable registered as GaugeName.
float& Factor(lua_State* lua) {
    return *static_cast<float*>(luaL_checkudata(lua, 1, GaugeName));
}

void PushMethods(lua_State* lua) {
    lua_newtable(lua);
    lua_pushcfunction(lua, [](lua_State* caller) {
        // The cast to float gives the same single-precision product as Gauge::Scale.
        lua_pushnumber(caller, static_cast<float>(luaL_checknumber(caller, 2)) * Factor(caller));
        return 1;
    });
    lua_setfield(lua, -2, "Scale");
}

// Serves as an __index function: Lua calls it with the userdata and the key for each read. Another
// key returns no value, which Lua reads as nil.
void PushPropertyReader(lua_State* lua) {
    lua_pushcfunction(lua, [](lua_State* caller) {
        const float factor = Factor(caller);
        if (std::strcmp(luaL_checkstring(caller, 2), "factor") != 0) return 0;
        lua_pushnumber(caller, factor);
        return 1;
    });
}

void FloorLoop(benchmark::State& state, const char* source, void (*pushIndex)(lua_State*)) {
    const PlainState plain(source);
    lua_State* lua = plain.lua;
    *static_cast<float*>(lua_newuserdata(lua, sizeof(float))) = 2;
    luaL_newmetatable(lua, GaugeName);
    pushIndex(lua);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, plain.function);
        // The gauge stays at the bottom of the stack, at -2 while the function is above it. The
        // call consumes the function and this copy, so each pass starts from the same stack.
        lua_pushvalue(lua, -2);
        if (lua_pcall(lua, 1, 0, 0) != 0) state.SkipWithError(lua_tostring(lua, -1));
    }
}

void FloorCallback(benchmark::State& state) {
    const PlainState plain(Listener);
    for (auto _ : state) {
        lua_rawgeti(plain.lua, LUA_REGISTRYINDEX, plain.function);
        lua_pushinteger(plain.lua, 3);
        lua_pushnumber(plain.lua, 0.5);
        if (lua_pcall(plain.lua, 2, 0, 0) != 0) state.SkipWithError(lua_tostring(plain.lua, -1));
    }
}

const Bench::Pair method(
    "LuaMethod", 1.0, [](auto& state) { ClientLoop(state, MethodLoop); },
    [](auto& state) { FloorLoop(state, MethodLoop, PushMethods); });
const Bench::Pair property(
    "LuaProperty", 1.5, [](auto& state) { ClientLoop(state, PropertyLoop); },
    [](auto& state) { FloorLoop(state, PropertyLoop, PushPropertyReader); });
const Bench::Pair callback("LuaCallback", 1.5, ClientCallback, FloorCallback);

}  // namespace
