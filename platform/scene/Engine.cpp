/*
 * Sets up and tears down the one run of the application and drives its frames. RunFrame
 * interleaves the world's own passes with the steps registered for each phase, in a fixed order.
 * Doomed objects are destroyed only after the Present phase, so the earlier steps of the frame can
 * still reach them.
 */
#include "platform/scene/Engine.h"

#include <malloc.h>

#include <map>
#include <thread>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/types/SlotPool.h"

namespace Orvid {
namespace {

EngineSettings currentSettings;
bool isRunning = false;

// Made on first use, since a FrameStep at namespace scope may register before this file's own
// globals are set up.
std::map<Phase, std::multimap<int, void (*)()>>& Steps() {
    static std::map<Phase, std::multimap<int, void (*)()>> steps;
    return steps;
}

void Run(Phase phase) {
    // Steps of equal order run in the order of their registration.
    for (const auto& [order, step] : Steps()[phase]) Guarded(step);
}

}  // namespace

FrameStep::FrameStep(Phase phase, void (*run)(), int order) {
    Steps()[phase].emplace(order, run);
}

Engine::Engine(EngineSettings settings) {
    if (std::exchange(isRunning, true)) throw Error("there is an engine already");
    currentSettings = std::move(settings);
    ClassInfo::DescribeAll();
    Time::Reset();
    World::Get();  // Made first, so that it is the last global to go.
}

Engine::~Engine() {
    // Behaviours hear of the quit while their objects still exist, and statics are reset only once
    // those are destroyed.
    Application::NotifyQuit();
    World::Get().DestroyEverything();
    ResetStatics();
    currentSettings = {};
    isRunning = false;
}

const EngineSettings& Engine::Settings() {
    return currentSettings;
}

bool Engine::IsRunning() {
    return isRunning;
}

void Engine::RunFrame() {
    World& world = World::Get();
    Time::BeginFrame();
    Run(Phase::Input);
    Run(Phase::Requests);
    Run(Phase::UIEvents);
    while (Time::NextFixedStep()) world.RunFixedUpdates();
    world.RunStarts();
    world.RunUpdates();
    world.RunTasks(false);
    Run(Phase::Tweens);
    world.RunLateUpdates();
    Run(Phase::Layout);
    Run(Phase::Draw);
    world.RunTasks(true);
    Run(Phase::Present);
    world.DestroyDoomed();
    // A frame that gave pooled memory back has torn much down, so the heap's free pages go back too.
    if (Detail::SlotPool::GiveBackFreeChunks() > 0) malloc_trim(0);
    hasQuit = hasQuit || Application::GrantQuitRequest();
}

void Engine::WaitForNextFrame() {
    const int rate = Application::targetFrameRate;
    if (Settings().step > 0 || rate <= 0) return;
    // At a rate of 60 the interval is 16,666,666 ns. A frame that overran is due at once, and the
    // schedule restarts from now, so lost time is not made up by a burst of short frames.
    frameDue = std::max(frameDue + std::chrono::nanoseconds(1'000'000'000 / rate), std::chrono::steady_clock::now());
    std::this_thread::sleep_until(frameDue);
}

}  // namespace Orvid
