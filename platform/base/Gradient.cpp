/*
 * SetKeys puts the keys in the order that the binary search in Evaluate needs.
 */
#include "platform/base/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

namespace Orvid {

void Gradient::SetKeys(std::vector<GradientKey> value) {
    // NaN has no place in an order and would upset the sort.
    std::erase_if(value, [](const GradientKey& key) { return std::isnan(key.time); });
    // Stable, so keys with equal times keep their given order and make a hard edge.
    std::ranges::stable_sort(value, {}, &GradientKey::time);
    keys = std::move(value);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    // Negated so that NaN gives the first colour.
    if (!(time > keys.front().time)) return keys.front().color;
    const auto after = std::ranges::upper_bound(keys, time, {}, &GradientKey::time);
    if (after == keys.end()) return keys.back().color;
    const GradientKey& before = *(after - 1);
    return LerpUnclamped(before.color, after->color, InverseLerp(before.time, after->time, time));
}

}  // namespace Orvid
