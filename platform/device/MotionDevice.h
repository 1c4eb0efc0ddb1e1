// The device's accelerometer, gyroscope and vibration motor.
#pragma once

#include <memory>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector.h"

namespace Orvid {

class MotionDevice {
public:
    virtual ~MotionDevice() = default;

    // The one that was set for this run, or else a stand-in.
    static MotionDevice& Current();
    static void Set(std::shared_ptr<MotionDevice> device);

    // In units of g.
    virtual Vector3 Acceleration() const = 0;
    virtual void Vibrate() = 0;

    // The gyroscope reads only while it is enabled, every interval seconds; until then its attitude is no rotation.
    virtual void EnableGyro(bool enabled, float updateInterval) = 0;
    // The device's rotation in space.
    virtual Quaternion Attitude() const = 0;
};

// Reads what it is told, and counts the vibrations.
struct StandInMotionDevice final : MotionDevice {
    Vector3 Acceleration() const override { return acceleration; }
    void Vibrate() override { ++vibrations; }
    void EnableGyro(bool enabled, float updateInterval) override {
        isGyroEnabled = enabled;
        gyroInterval = updateInterval;
    }
    Quaternion Attitude() const override { return isGyroEnabled ? attitude : Quaternion(); }

    Vector3 acceleration;
    size_t vibrations = 0;
    Quaternion attitude;
    bool isGyroEnabled = false;
    float gyroInterval = 0;
};

}  // namespace Orvid
