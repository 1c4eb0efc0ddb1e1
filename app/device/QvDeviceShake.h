// Waits for the player to shake the device: for the acceleration along an axis to rise by more than a factor, in g,
// from one frame to the next.
#pragma once

#include "app/device/DeviceProbe.h"

namespace Morvane {

class QvDeviceShake final : public DeviceProbe<Callback<void(int)>> {
public:
    // With Shaken, after which the device vibrates, or TimedOut.
    using OnShakeShake = Callback<void(int opRet)>;

    static constexpr int Shaken = 0, TimedOut = -2;
    static constexpr float SHAKESHAKE_TIMEOUT = 10, SHAKESHAKE_FACTOR = 1.7f;

    static void Describe(Class<QvDeviceShake>& type);

    // Starts the probe of the device object, which it adds when missing. Without a function it removes the probe.
    // Nothing happens without a device object.
    static void SetShakeShake(OnShakeShake func, float timeout, float factor);
    // Replaces the function of a running wait, which is not told. The time-out is in scaled seconds.
    void DoShakeBegin(OnShakeShake func, float timeout, float factor);

private:
    void Update() override;

    float shakeshakeFactor = SHAKESHAKE_FACTOR;
    float shakeTimeOut = SHAKESHAKE_TIMEOUT;
    std::optional<double> shakeTimeBegin;  // From the first frame on.
    Vector3 shakeshakeOld;
};

}  // namespace Morvane
