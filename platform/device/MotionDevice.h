// The device's accelerometer and vibration motor.
#pragma once

#include <memory>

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
};

// Reads what it is told, and counts the vibrations.
struct StandInMotionDevice final : MotionDevice {
    Vector3 Acceleration() const override { return acceleration; }
    void Vibrate() override { ++vibrations; }

    Vector3 acceleration;
    size_t vibrations = 0;
};

}  // namespace Orvid
