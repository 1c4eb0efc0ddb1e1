// The engine's clocks, in seconds since it was made.
#pragma once

#include <chrono>

namespace Orvid {

class Time {
public:
    // A longer frame counts as this long for scaled time, so that a stall does not make things jump.
    static constexpr float MaxDeltaTime = 1.0f / 3;

    // Scaled time. Within a fixed step these two give the step's own values.
    static double Now();
    static float DeltaTime();
    static double UnscaledTime();
    static float UnscaledDeltaTime();

    static double FixedTime();
    // The unscaled time of the last fixed step.
    static double FixedUnscaledTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // 0 before the first frame.
    static int FrameCount();

    // These two go on within a frame, unless the clock is stepped. The wall clock may be read from any thread.
    static double RealtimeSinceStartup();
    static std::chrono::system_clock::time_point WallClock();
    // Lets time pass on a stepped clock, as a slow frame would.
    static void Advance(double seconds);

private:
    friend class Engine;

    static void Reset();
    static void BeginFrame();
    // Enters the next fixed step that is due, or leaves the fixed steps and gives false.
    static bool NextFixedStep();
};

}  // namespace Orvid
