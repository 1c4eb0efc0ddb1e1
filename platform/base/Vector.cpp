#include "platform/base/Vector.h"

namespace Orvid {

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float frequency = 2 / smoothTime;
    const float x = frequency * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // Close to exp(-x).

    const Vector3 offset = Vector3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 push = (velocity + offset * frequency) * deltaTime;
    velocity = (velocity - push * frequency) * decay;
    const Vector3 next = current - offset + (offset + push) * decay;

    const bool hasPassed = Vector3::Dot(target - current, next - target) > 0;
    if (!hasPassed) return next;
    velocity = {};
    return target;
}

}  // namespace Orvid
