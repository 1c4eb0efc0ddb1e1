// The fixture of most tests: a fresh headless engine on a stepped clock, with its folders in a temporary one, and a Lua
// state in which every described class is registered. An error that is logged and not taken fails the test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/Transform.h"
#include "platform/script/LuaState.h"
#include "tests/support/Paths.h"
#include "tests/support/Printers.h"

namespace Testing {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EngineTest : public testing::Test {
protected:
    static constexpr float Step = 1.0f / 60;

    EngineTest();
    void SetUp() override { Restart(); }
    void TearDown() override;

    // Closes the engine, if there is one, and makes another from `settings`.
    void Restart();
    void Close();
    void Frames(int count = 1);
    // Runs frames until the condition holds. For work of other threads; fails the test after a generous real time.
    void FramesUntil(const std::function<bool()>& condition);

    // Brings an object to life from the text of a scene file.
    Orvid::SceneObject& Load(std::string_view json, Orvid::Transform* parent = nullptr);

    Varnu::LuaState& Lua();
    // Makes Lua() give this state, in place of one of its own.
    void UseLua(Varnu::LuaState& state);
    // A script error fails the test with its traceback. Scripts have expect(actual, expected[, tolerance]) and
    // raises(part of the message, function, ...), besides assert.
    template <class R = void>
    R RunLua(std::string_view source) {
        return Lua().DoString<R>(source);
    }

    // The texts logged at that level since they were last taken.
    std::vector<std::string> TakeLog(Orvid::LogLevel level);
    std::vector<std::string> TakeErrors() { return TakeLog(Orvid::LogLevel::Error); }

    TemporaryFolder folder;
    // Change them in the constructor of a derived fixture, or before Restart.
    Orvid::EngineSettings settings;
    // What { "asset": ... } means to Load.
    Orvid::AssetResolver assets;
    std::optional<Orvid::Engine> engine;

private:
    Orvid::LogCapture capture;
    std::vector<Orvid::LogEntry> log;
    Orvid::Ref<Varnu::LuaState> lua;
};

// The message of the exception that the action throws; empty when it throws none.
std::string ErrorOf(const std::function<void()>& action);

}  // namespace Testing
