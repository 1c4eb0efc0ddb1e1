/*
 * Counts Update calls over a fixed period of real time and, once it has passed, turns the count
 * into a rate and writes it with the memory figure to the text. Start sets the first deadline and
 * also applies the first entry of the target frame rates, so the component changes the
 * application's frame rate as soon as it starts.
 */
#include "second/widgets/FPSCounter.h"

#include <limits>

#include "platform/base/Math.h"
#include "platform/device/ProcessMemory.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

using namespace Orvid;

ORVID_CLASS(FPSCounter, "FPSCounter");

void FPSCounter::Describe(Class<FPSCounter>& type) {
    type.Base<Behaviour>()
        .Field("m_FpsAccumulator", &FPSCounter::m_FpsAccumulator)
        .Field("m_FpsNextPeriod", &FPSCounter::m_FpsNextPeriod)
        .Field("m_CurrentFps", &FPSCounter::m_CurrentFps)
        .Field("m_Text", &FPSCounter::m_Text)
        .Field("targetFrameRates", &FPSCounter::targetFrameRates, Stored | Scripted)
        .Method("OnValueChanged", &FPSCounter::OnValueChanged);
}

void FPSCounter::Start() {
    m_FpsNextPeriod = static_cast<float>(Time::RealtimeSinceStartup()) + fpsMeasurePeriod;
    m_Text = GetComponent<Vexo::Text>();
    OnValueChanged(0);
}

void FPSCounter::Update() {
    // Scripts may set the count and the period: the count stops at its largest, and any frame rate is an int.
    if (m_FpsAccumulator < std::numeric_limits<int>::max()) ++m_FpsAccumulator;
    if (Time::RealtimeSinceStartup() <= m_FpsNextPeriod) return;
    // 30 frames counted in a half-second period give 30 / 0.5 = 60.
    m_CurrentFps =
        ClampToInt(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod, 0, std::numeric_limits<int>::max());
    m_FpsAccumulator = 0;
    // Added to the old deadline, not to the current time, so a period that ends a little late does
    // not push back the ones after it.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (m_Text)
        m_Text->SetText(
            fmt::format(display, m_CurrentFps, static_cast<float>(ProcessMemory::Measure().allocated) * b2m));
}

void FPSCounter::OnValueChanged(int i) {
    if (i < 0 || static_cast<size_t>(i) >= targetFrameRates.size()) return;
    Application::targetFrameRate = targetFrameRates[static_cast<size_t>(i)];
}
