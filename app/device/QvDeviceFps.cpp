#include "app/device/QvDeviceFps.h"

#include <numeric>

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr int HighestInt = std::numeric_limits<int>::max();

void CheckSampleCount(int sampleCnt) {
    if (sampleCnt < 1) throw Error("sampleCnt must be at least 1, not {}", sampleCnt);
}

// What does not divide by three falls to the top third. 0 for fewer than three.
int AverageOfMiddleThird(const std::vector<float>& samples) {
    const int64_t third = std::ssize(samples) / 3;
    if (third == 0) return 0;
    std::vector<int> rates;
    for (const float sample : samples) rates.push_back(ClampToInt(sample, 0, HighestInt));
    std::ranges::sort(rates);
    return static_cast<int>(std::accumulate(rates.begin() + third, rates.begin() + 2 * third, int64_t{0}) / third);
}

}  // namespace

ORVID_CLASS(QvDeviceFps, "Morvane.QvDeviceFps");

void QvDeviceFps::Describe(Class<QvDeviceFps>& type) {
    type.Base<Behaviour>()
        .Constant("FPS_INTERVAL", FPS_INTERVAL)
        .Constant("FPS_SAMPLE_CNT", FPS_SAMPLE_CNT)
        .Field("fpsAverageLast", &QvDeviceFps::fpsAverageLast)
        .StaticMethod("EnableFps", &EnableFps)
        .Method("StartFps", &QvDeviceFps::StartFps);
}

void QvDeviceFps::EnableFps(OnDeviceFps func, int sampleCnt, float interval) {
    if (!func) return RemoveFromDevice<QvDeviceFps>();
    CheckSampleCount(sampleCnt);
    QvMain::RootDevice->GetOrAddComponent<QvDeviceFps>().StartFps(std::move(func), sampleCnt, interval);
}

void QvDeviceFps::StartFps(OnDeviceFps func, int sampleCnt, float interval) {
    if (!func) return Finish();
    CheckSampleCount(sampleCnt);
    fpsSampleCnt = sampleCnt;
    fpsInterval = interval;
    fpsList.clear();
    fpsFrames = 0;
    fpsLastInterval = 0;
    fpsBeginTime = Time::RealtimeSinceStartup();
    Begin(std::move(func));
}

void QvDeviceFps::Update() {
    if (!IsMeasuring() || Time::UnscaledDeltaTime() <= 0) return;
    fpsTimeLeft -= Time::DeltaTime();
    fpsLastInterval += 1 / Time::UnscaledDeltaTime();
    ++fpsFrames;
    if (fpsTimeLeft < 0) TakeSample();
}

void QvDeviceFps::TakeSample() {
    fpsList.push_back(fpsLastInterval / static_cast<float>(fpsFrames));
    fpsFrames = 0;
    fpsLastInterval = 0;
    fpsTimeLeft = fpsInterval;
    if (std::ssize(fpsList) >= fpsSampleCnt) Finish();
}

void QvDeviceFps::Finish() {
    if (!IsMeasuring()) return;
    fpsAverageLast = AverageOfMiddleThird(fpsList);
    const int useTime = ClampToInt(Time::RealtimeSinceStartup() - fpsBeginTime, 0, HighestInt);
    EndWith(fpsAverageLast, static_cast<int>(fpsList.size()), useTime);
}

}  // namespace Morvane
