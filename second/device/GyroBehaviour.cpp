#include "second/device/GyroBehaviour.h"

#include "platform/device/MotionDevice.h"
#include "platform/scene/Application.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Zelkin {
namespace {

// The tilt's offset is turned by this much about the view's axis.
constexpr float OffsetTurnDegrees = 45;

}  // namespace

ORVID_CLASS(GyroBehaviour, "Zelkin.GyroBehaviour");

void GyroBehaviour::Describe(Class<GyroBehaviour>& type) {
    type.Base<Behaviour>()
        .Field("lowPassFilterFactor", &GyroBehaviour::lowPassFilterFactor, Stored | Scripted)
        .Field("speed", &GyroBehaviour::speed, Stored | Scripted)
        .Field("oriPos", &GyroBehaviour::oriPos)
        .StaticMethod("GetSign", &GyroBehaviour::GetSign);
}

int GyroBehaviour::GetSign(float val) {
    return (val > 0) - (val < 0);
}

void GyroBehaviour::Awake() {
    MotionDevice::Current().EnableGyro(true, GyroInterval);
    oriPos = GetTransform().LocalPosition();
    SetEnabled(Application::IsMobilePlatform());
}

void GyroBehaviour::Update() {
    Transform& transform = GetTransform();
    // Only the blend is used: the object's own rotation stays as it is.
    const Quaternion q =
        Quaternion::Slerp(transform.Rotation(), MotionDevice::Current().Attitude(), lowPassFilterFactor);
    const Vector3 offset = Quaternion::AngleAxis(OffsetTurnDegrees, {0, 0, 1}) * Vector3(speed * q.x, speed * q.y, 0);
    transform.SetLocalPosition(oriPos + offset);
}

}  // namespace Zelkin
