// Colours along a span from 0 to 1, blended straight between keys and level beyond the first and the last.
#pragma once

#include <vector>

#include "platform/base/Color.h"

namespace Orvid {

struct GradientKey {
    Color color = Color::White();
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

    // In the order of their times; keys whose time is no number are left out.
    const std::vector<GradientKey>& Keys() const { return keys; }
    void SetKeys(std::vector<GradientKey> value);
    // White for a gradient without keys.
    Color Evaluate(float time) const;

private:
    std::vector<GradientKey> keys;
};

}  // namespace Orvid
