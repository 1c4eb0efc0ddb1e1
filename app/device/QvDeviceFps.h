// Measures the frame rate: it takes a number of samples, each the mean rate of an interval, and reports the average of
// their middle third.
#pragma once

#include "app/device/DeviceProbe.h"

namespace Morvane {

class QvDeviceFps final : public DeviceProbe<Callback<void(int, int, int)>> {
public:
    using OnDeviceFps = Callback<void(int fpsAverage, int sampleCnt, int useTime)>;

    static constexpr float FPS_INTERVAL = 0.3f;
    static constexpr int FPS_SAMPLE_CNT = 8;

    static void Describe(Class<QvDeviceFps>& type);

    // Starts the probe of the device object, which it adds when missing. Without a function it removes the probe.
    static void EnableFps(OnDeviceFps func, int sampleCnt, float interval);
    // Drops an unfinished measurement. Without a function it ends the running one with the samples so far.
    // The interval is in scaled seconds.
    void StartFps(OnDeviceFps func, int sampleCnt, float interval);

    int fpsAverageLast = 0;

private:
    void Update() override;
    void TakeSample();
    void Finish();

    float fpsInterval = FPS_INTERVAL;
    int fpsSampleCnt = FPS_SAMPLE_CNT;
    int fpsFrames = 0;
    float fpsLastInterval = 0;  // The sum of the rates of this interval's frames.
    float fpsTimeLeft = 0;      // Carries over from one measurement to the next.
    std::vector<float> fpsList;
    double fpsBeginTime = 0;
};

}  // namespace Morvane
