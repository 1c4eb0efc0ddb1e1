#include "platform/device/MotionDevice.h"

#include "platform/base/Statics.h"

namespace Orvid {
namespace {

struct RunMotionDevice {
    std::shared_ptr<MotionDevice> device = std::make_shared<StandInMotionDevice>();
};

}  // namespace

MotionDevice& MotionDevice::Current() {
    return *Global<RunMotionDevice>().device;
}

void MotionDevice::Set(std::shared_ptr<MotionDevice> device) {
    Global<RunMotionDevice>().device = std::move(device);
}

}  // namespace Orvid
