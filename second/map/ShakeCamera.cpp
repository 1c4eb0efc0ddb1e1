/*
 * Shakes a transform by random offsets and then puts it back. DoCameraShake stores the settings
 * and starts a delay coroutine, which raises bShaking; from then on Update moves the object each
 * frame until shakeTime runs out.
 */
#include "second/map/ShakeCamera.h"

#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(ShakeCamera, "Zelkin.ShakeCamera");

void ShakeCamera::Describe(Class<ShakeCamera>& type) {
    using Self = ShakeCamera;
    type.Base<Behaviour>()
        .Field("shakeTime", &Self::shakeTime, Stored | Scripted)
        .Field("delayTime", &Self::delayTime, Stored | Scripted)
        .Field("intensity", &Self::intensity, Stored | Scripted)
        .Field("originalPos", &Self::originalPos, Stored | Scripted)
        .Field("bShaking", &Self::bShaking, Scripted)
        .Method("DoCameraShake", &Self::DoCameraShake);
}

void ShakeCamera::DoCameraShake(float shakeTime, float delayTime, float intensity) {
    // During a shake the present position includes a random offset, which must not become the rest
    // position.
    if (!bShaking) originalPos = GetTransform().LocalPosition();
    this->shakeTime = shakeTime;
    this->delayTime = delayTime;
    this->intensity = intensity;
    if (delayed) StopCoroutine(delayed);
    delayed = StartCoroutine(StartAfterDelay());
}

Task ShakeCamera::StartAfterDelay() {
    co_await Wait::Seconds(delayTime);
    bShaking = true;
}

void ShakeCamera::Update() {
    if (!bShaking) return;
    if (shakeTime > 0) {
        // The offset is added to the rest position, not the last one, so the object can't drift
        // away.
        GetTransform().SetLocalPosition(originalPos + Random::InsideUnitSphere() * intensity);
        shakeTime -= Time::DeltaTime();
        return;
    }
    shakeTime = 0;
    // Removes the last random offset.
    GetTransform().SetLocalPosition(originalPos);
    bShaking = false;
}

}  // namespace Zelkin
