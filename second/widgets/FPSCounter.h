// Shows the frame rate, counted over half-second periods, and the memory in use in megabytes, on the text beside it.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/text/Text.h"
#include "second/Platform.h"

class FPSCounter final : public Orvid::Behaviour {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    // {0} is the frame rate, {1} the memory figure.
    static constexpr const char* display = "{1:.2f} M\n{0} FPS";
    // Bytes to megabytes.
    static constexpr float b2m = 1.0f / (1024 * 1024);

    static void Describe(Orvid::Class<FPSCounter>& type);

    // Takes the target frame rate from `targetFrameRates`; meant for a choice control. Other indices change nothing.
    void OnValueChanged(int i);

    int m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    Orvid::Handle<Vexo::Text> m_Text;
    std::vector<int> targetFrameRates{60, 45, 30, -1};

private:
    void Start() override;
    void Update() override;
};
