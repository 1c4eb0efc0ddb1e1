#include "platform/base/Curve.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/spline.hpp>

namespace Orvid {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

void Curve::SetKeys(std::vector<Keyframe> value) {
    keys.clear();
    for (const Keyframe& key : value) AddKey(key);
}

int Curve::AddKey(Keyframe key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    if (std::isnan(key.time) || (place != keys.end() && place->time == key.time)) return -1;
    const auto index = static_cast<int>(place - keys.begin());
    keys.insert(place, key);
    return index;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Keyframe& from = *(next - 1);
    if (std::isinf(from.outTangent) || std::isinf(next->inTangent)) return from.value;
    const float span = next->time - from.time;
    using Scalar = glm::vec<1, float>;
    return glm::hermite(Scalar(from.value), Scalar(from.outTangent * span), Scalar(next->value),
                        Scalar(next->inTangent * span), (time - from.time) / span)
        .x;
}

}  // namespace Orvid
