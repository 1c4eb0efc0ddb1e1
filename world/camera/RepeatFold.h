// What the repeating maps share about their wraps: the cameras count them, and the layers fold their scrolled
// offsets back by whole repeats at each one.
#pragma once

#include <cmath>

namespace Morvane {

// The wrap count after one more wrap. A count loaded at the top of the range goes round to the bottom, as the
// integers' bits do, so that it still differs from the count that the layers saw.
constexpr int CountWrap(int count) {
    return static_cast<int>(static_cast<unsigned>(count) + 1u);
}

// The share of the camera's travel that a layer of `layer` pixels follows over a map of `map` pixels seen through a
// design of `design`: (map - layer) / (map - design), and 0 where map and design measure the same as floats, so that
// sizes only the integers tell apart divide by no zero either.
inline float FollowShare(int map, int layer, int design) {
    const float span = static_cast<float>(map) - static_cast<float>(design);
    return span == 0 ? 0 : (static_cast<float>(map) - static_cast<float>(layer)) / span;
}

// Brings a value above `size` down by whole steps of it into (0, size], counting the steps by division so that a
// tiny size costs no more than a large one. A size that is not above 0 folds nothing.
inline float FoldDownToRepeat(float value, float size) {
    if (!(size > 0) || !std::isfinite(value) || !(value > size)) return value;
    value -= std::ceil((value - size) / size) * size;
    if (value > size) value -= size;  // Rounding can leave one step.
    if (!(value > 0)) value += size;
    return value;
}

}  // namespace Morvane
