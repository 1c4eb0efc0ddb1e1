// A function of time through keyframes, cubic between them and level beyond the first and the last.
#pragma once

#include <vector>

namespace Orvid {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes. An infinite one makes its segment a step.
    float inTangent = 0;
    float outTangent = 0;
    // How far each slope reaches into its segment, as a share of up to 1. 0 stands for the usual third.
    float inWeight = 0;
    float outWeight = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // In the order of their times.
    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);
    // Gives the new key's index, or -1 when its time is taken or is no number.
    int AddKey(Keyframe key);
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace Orvid
