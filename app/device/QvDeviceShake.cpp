#include "app/device/QvDeviceShake.h"

#include "app/device/NativeHelper.h"
#include "platform/device/MotionDevice.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvDeviceShake, "Morvane.QvDeviceShake");

void QvDeviceShake::Describe(Class<QvDeviceShake>& type) {
    type.Base<Behaviour>()
        .Constant("SHAKESHAKE_TIMEOUT", SHAKESHAKE_TIMEOUT)
        .Constant("SHAKESHAKE_FACTOR", SHAKESHAKE_FACTOR)
        .StaticMethod("SetShakeShake", &SetShakeShake)
        .Method("DoShakeBegin", &QvDeviceShake::DoShakeBegin);
}

void QvDeviceShake::SetShakeShake(OnShakeShake func, float timeout, float factor) {
    if (!QvMain::RootDevice) return;
    if (!func) return RemoveFromDevice<QvDeviceShake>();
    QvMain::RootDevice->GetOrAddComponent<QvDeviceShake>().DoShakeBegin(std::move(func), timeout, factor);
}

void QvDeviceShake::DoShakeBegin(OnShakeShake func, float timeout, float factor) {
    shakeTimeBegin.reset();
    shakeshakeFactor = factor;
    shakeTimeOut = timeout;
    Begin(std::move(func));
}

void QvDeviceShake::Update() {
    if (!IsMeasuring()) return;
    const Vector3 reading = MotionDevice::Current().Acceleration();
    const Vector3 rise = reading - std::exchange(shakeshakeOld, reading);
    // The first frame has nothing to compare with.
    if (!shakeTimeBegin) {
        shakeTimeBegin = Time::Now();
    } else if (Time::Now() - *shakeTimeBegin > shakeTimeOut) {
        EndWith(TimedOut);
    } else if (std::max({rise.x, rise.y, rise.z}) > shakeshakeFactor) {
        EndWith(Shaken);
        NativeHelper::Vibrate();
    }
}

}  // namespace Morvane
