/*
 * Keeps the scaled, unscaled and fixed clocks in one static record. BeginFrame moves the first two
 * on, from the steady clock or, when the settings give a step, from a stepped time. NextFixedStep
 * is then to be called until it gives false: while it gives true, Now and DeltaTime answer with
 * the fixed clock, and only the false switches them back.
 */
#include "platform/scene/Time.h"

#include <atomic>

#include "platform/base/Error.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

using Seconds = std::chrono::duration<double>;

// A new record takes a new `start`, so the assignment in Reset also restarts the real-time clock.
struct Clocks {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double now = 0, unscaled = 0, fixed = 0, fixedUnscaled = 0;
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1;
    int frame = 0;
    bool isInFixedStep = false;
};

Clocks clocks;
// Atomic because WallClock, which any thread may call, reads it on a stepped clock.
std::atomic<double> steppedTime;

void Describe(Class<Time>& type) {
    type.StaticProperty("time", &Time::Now)
        .StaticProperty("deltaTime", &Time::DeltaTime)
        .StaticProperty("unscaledTime", &Time::UnscaledTime)
        .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
        .StaticProperty("fixedTime", &Time::FixedTime)
        .StaticProperty("fixedUnscaledTime", &Time::FixedUnscaledTime)
        .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::FrameCount)
        .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup);
}

}  // namespace

ORVID_CLASS_WITH(Time, "Orvid.Time", Describe);

double Time::Now() {
    return clocks.isInFixedStep ? clocks.fixed : clocks.now;
}

float Time::DeltaTime() {
    return clocks.isInFixedStep ? clocks.fixedDelta : clocks.delta;
}

double Time::UnscaledTime() {
    return clocks.unscaled;
}

float Time::UnscaledDeltaTime() {
    return clocks.unscaledDelta;
}

double Time::FixedTime() {
    return clocks.fixed;
}

double Time::FixedUnscaledTime() {
    return clocks.fixedUnscaled;
}

float Time::FixedDeltaTime() {
    return clocks.fixedDelta;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Negated so that a NaN is refused as well.
    if (!(seconds >= 0.0001f && seconds <= 10))
        throw Error("a fixed step lasts from 0.0001 to 10 seconds, not {}", seconds);
    clocks.fixedDelta = seconds;
}

float Time::TimeScale() {
    return clocks.scale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0 && scale <= 100)) throw Error("the time scale lies between 0 and 100, not at {}", scale);
    clocks.scale = scale;
}

int Time::FrameCount() {
    return clocks.frame;
}

double Time::RealtimeSinceStartup() {
    if (Engine::Settings().step > 0) return steppedTime;
    return Seconds(std::chrono::steady_clock::now() - clocks.start).count();
}

std::chrono::system_clock::time_point Time::WallClock() {
    const auto& start = Engine::Settings().wallClock;
    if (!start) return std::chrono::system_clock::now();
    // The rounding gives whole ticks, since a duration in double does not convert to the system
    // clock's by itself.
    return *start + std::chrono::round<std::chrono::microseconds>(Seconds(RealtimeSinceStartup()));
}

void Time::Advance(double seconds) {
    steppedTime += seconds;
}

void Time::Reset() {
    clocks = {};
    steppedTime = 0;
}

void Time::BeginFrame() {
    Advance(Engine::Settings().step);
    const double real = RealtimeSinceStartup();
    const double passed = real - std::exchange(clocks.unscaled, real);
    // The limit gives way to a longer chosen step. At scale 0.5 a stall of 2 seconds counts as 1/3
    // and adds 1/6 to scaled time, while the unscaled delta is the full 2; with a step of 0.5 the
    // limit is 0.5.
    const double scaled = std::min(passed, std::max<double>(MaxDeltaTime, Engine::Settings().step)) * clocks.scale;
    clocks.unscaledDelta = static_cast<float>(passed);
    clocks.delta = static_cast<float>(scaled);
    clocks.now += scaled;
    ++clocks.frame;
}

bool Time::NextFixedStep() {
    // From fixed time 0, with steps of 0.02 and a scaled time of 0.05, this enters the steps at
    // 0.02 and 0.04 and then stops; the remaining 0.01 counts towards the next frame. The small
    // allowance keeps a step from slipping a frame through rounding.
    clocks.isInFixedStep = clocks.fixed + clocks.fixedDelta <= clocks.now + 1e-6;
    if (!clocks.isInFixedStep) return false;
    clocks.fixed += clocks.fixedDelta;
    clocks.fixedUnscaled = clocks.unscaled;
    return true;
}

}  // namespace Orvid
