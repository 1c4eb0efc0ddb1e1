// Small replies through the game socket to the scripts, against a plain loop that reads the same bytes, frames and
// unscrambles them, and calls the same Lua function through the C API.
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <lua.hpp>
#include <thread>

#include "bench/Pair.h"
#include "platform/base/Console.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "second/net/NetworkManager.h"
#include "second/shell/Main.h"
#include "tests/second/net/Peers.h"

namespace {

namespace fs = std::filesystem;
using namespace Zelkin;
using Testing::Listener;
using Testing::Socket;

constexpr int Replies = 100'000;
// Running this text returns the function, so the client wraps it in a call and the floor takes the
// returned value. Only code 194 is counted; the floor passes Protocal::Message, and its last check
// fails if the two differ.
constexpr const char* OnSocket = "return function(code, body) if code == 194 then received = received + 1 end end";

std::string StreamOfReplies() {
    std::string stream;
    // The number is padded to ten places, so each text has 16 characters, whether it is reply 7 or
    // reply 99,999.
    for (int i = 0; i < Replies; ++i) stream += Testing::GameReply(fmt::format("reply {:>10}", i));
    return stream;
}

void Client(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("lumo-socket-{}", getpid());
    // Declared before the engine, so the folder is removed only after the engine has been
    // destroyed.
    const ScopeExit cleanUp([&] { fs::remove_all(folder); });
    WriteFile(folder / "Lua/Main.lua", fmt::format(R"(
        function InitNecessary() end
        received = 0
        Network = {{ Start = function() end, Unload = function() end, OnSocket = (function() {} end)() }}
        NetworkSocial = Network)",
                                                   OnSocket));
    const LogCapture quiet;
    Engine engine({.streamingAssetsPath = folder.string(), .step = 1.0 / 60, .drawsFrames = false});
    SceneObject::Create("GameManager").AddComponent<Main>();
    Varnu::LuaState& lua = *Main::Instance()->State();
    auto& manager = *SceneObject::Find("GameManager")->GetComponent<NetworkManager>();

    const std::string stream = StreamOfReplies();
    const Listener server;
    manager.SocketClient().ConnectServer("127.0.0.1", server.Port());
    const Socket peer = server.Accept();
    // Compiled once, because it is called before every frame and compiling it there would add to
    // the time.
    const Varnu::LuaFunction received = lua.Compile("return received", "=received");
    for (auto _ : state) {
        lua.DoString("received = 0");
        // Sending needs its own thread: the stream may be larger than the socket's buffers, and a
        // send from this thread would then wait for a reader that never runs. The thread is joined
        // at the end of the round, before the count is reset again.
        const std::jthread sender([&] { peer.Send(stream); });
        while (received.Call<int>() < Replies) engine.RunFrame();
    }
}

struct PlainState {
    PlainState() {
        luaL_openlibs(lua);
        luaL_dostring(lua, "received = 0");
        if (luaL_dostring(lua, OnSocket)) throw std::runtime_error(lua_tostring(lua, -1));
        // Takes the function off the stack and keeps it in the registry, where the collector
        // leaves it alone and the number finds it again.
        function = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    ~PlainState() { lua_close(lua); }

    int Received() {
        lua_getglobal(lua, "received");
        const int received = static_cast<int>(lua_tointeger(lua, -1));
        lua_pop(lua, 1);
        return received;
    }

    lua_State* lua = luaL_newstate();
    int function;
};

void Floor(benchmark::State& state) {
    const std::string stream = StreamOfReplies();
    const Listener server;
    const Socket client = server.Connect(), peer = server.Accept();
    PlainState plain;
    std::array<char, 8192> buffer;
    std::string pending;
    for (auto _ : state) {
        luaL_dostring(plain.lua, "received = 0");
        const std::jthread sender([&] { peer.Send(stream); });
        for (int delivered = 0; delivered < Replies;) {
            const ssize_t count = recv(client.Descriptor(), buffer.data(), buffer.size(), 0);
            if (count <= 0) return state.SkipWithError("the stream ended");
            // A read can end in the middle of a reply, so the new bytes join whatever was left
            // over from the read before.
            pending.append(buffer.data(), static_cast<size_t>(count));
            size_t start = 0;
            while (pending.size() - start >= 3) {
                const size_t length =
                    static_cast<uint8_t>(pending[start]) * 256 + static_cast<uint8_t>(pending[start + 1]);
                // The two length bytes, high byte first, count what follows them. A length of 18
                // means 20 bytes in all: the length, two bytes that are skipped, and a body of 16.
                // If some are still to come, the rest waits for the next read.
                if (pending.size() - start - 2 < length) break;
                const std::string body = Testing::GameScrambled(pending.substr(start + 4, length - 2));
                start += 2 + length;
                lua_rawgeti(plain.lua, LUA_REGISTRYINDEX, plain.function);
                lua_pushinteger(plain.lua, Protocal::Message);
                lua_pushlstring(plain.lua, body.data(), body.size());
                if (lua_pcall(plain.lua, 2, 0, 0) != 0) return state.SkipWithError(lua_tostring(plain.lua, -1));
                ++delivered;
            }
            // Finished replies are removed once for each read; doing it after each reply would
            // move the remaining bytes every time.
            pending.erase(0, start);
        }
        // The loop counts the calls it made, while this asks Lua how many it counted, so a call
        // with another code shows up here.
        if (plain.Received() != Replies) state.SkipWithError("a reply was lost");
    }
}

const Bench::Pair socketReceive("SocketReceive", 2.0, Client, Floor);

}  // namespace
