// Folding a scrolled offset back by whole repeats, shared by the map layers that shift themselves at each wrap.
#pragma once

#include <cmath>

namespace Morvane {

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
