/*
 * Runs one engine at a time and keeps what it logs until a test takes it. SetUp goes through
 * Restart, which closes the old engine before building the next from `settings`; RunLua reaches a
 * script state that is made on first use. TearDown closes the engine before it looks at the
 * errors, so those logged while shutting down count too.
 */
#include "tests/support/EngineTest.h"

#include <thread>

#include "platform/base/Random.h"

namespace Testing {
namespace {

using namespace Orvid;

// Level 2 in error() blames the script line that called the check. A tolerance compares the
// absolute gap of numbers and the `magnitude` of other values: expect(0.5, 0.52, 0.05) has a gap
// of 0.02 and holds. The last argument of find turns patterns off, so `part` may contain signs
// such as "(" or "%".
constexpr std::string_view LuaChecks = R"(
    function expect(actual, expected, tolerance)
        local holds = actual == expected
        if tolerance then
            local gap = actual - expected
            holds = (type(gap) == "number" and math.abs(gap) or gap.magnitude) <= tolerance
        end
        if not holds then error("expected " .. tostring(expected) .. ", got " .. tostring(actual), 2) end
    end
    function raises(part, action, ...)
        local isWell, problem = pcall(action, ...)
        if isWell then error("no error was raised; expected: " .. part, 2) end
        if not tostring(problem):find(part, 1, true) then error("expected '" .. part .. "' in: " .. problem, 2) end
    end
)";

}  // namespace

EngineTest::EngineTest() {
    settings.step = 1.0 / 60;
    settings.drawsFrames = false;
    settings.currentDirectory = folder.Path();
    settings.dataPath = folder / "data";
    settings.streamingAssetsPath = folder / "streamingassets";
    settings.persistentDataPath = folder / "persistent";
    settings.temporaryCachePath = folder / "cache";
}

void EngineTest::TearDown() {
    Close();
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "errors were logged that the test did not take";
}

// The fixed seed gives each new engine the same random sequence.
void EngineTest::Restart() {
    Close();
    engine.emplace(settings);
    Random::InitState(1);
}

// Leaves no engine behind, so Restart has to come before the next Frames.
void EngineTest::Close() {
    engine.reset();
    lua = nullptr;
}

void EngineTest::Frames(int count) {
    while (count-- > 0) engine->RunFrame();
}

// The condition is tested before each frame, so one that already holds runs none. The limit is
// real time because the engine's own clock is stepped.
void EngineTest::FramesUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (; !condition(); std::this_thread::yield()) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("the awaited condition never held");
        Frames();
    }
}

SceneObject& EngineTest::Load(std::string_view json, Transform* parent) {
    SceneObject& object = ReadTemplate({json, "test.json", assets});
    object.BringToLife(parent);
    return object;
}

Varnu::LuaState& EngineTest::Lua() {
    if (lua) return *lua;
    UseLua(*New<Varnu::LuaState>());
    for (const ClassInfo* info : ClassInfo::All()) lua->RegisterClass(info->name);
    return *lua;
}

// Lua() passes its new state through here too, so a state from either source has the checks.
void EngineTest::UseLua(Varnu::LuaState& state) {
    lua = state;
    lua->DoString(LuaChecks);
}

// Captured entries join those kept from earlier calls, then only the wanted level is removed. From
// an error, a line of another level and an error, TakeErrors gives the two errors and leaves the
// other line for a later call.
std::vector<std::string> EngineTest::TakeLog(LogLevel level) {
    std::ranges::move(capture.Take(), std::back_inserter(log));
    std::vector<std::string> texts;
    std::erase_if(log, [&](const LogEntry& entry) {
        if (entry.level == level) texts.push_back(entry.text);
        return entry.level == level;
    });
    return texts;
}

// Something thrown that is not a std::exception passes on to the caller.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

}  // namespace Testing
