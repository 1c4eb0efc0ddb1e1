/*
 * The keys stay sorted by time, with no two at the same time, because each one enters through
 * AddKey. Evaluate finds the segment by binary search, solves for the cubic's parameter at that
 * time and then computes the value there.
 */
#include "platform/base/Curve.h"

#include <algorithm>
#include <cmath>

namespace Orvid {
namespace {

// With both reaches at a third, the time handles lie at 0, 1/3, 2/3 and 1, and the cubic for time
// is the parameter itself.
constexpr double UsualReach = 1.0 / 3;

// The cap of 1 keeps a segment's time from running backwards, which the bisection relies on. A
// negative or NaN weight counts as the usual one.
double ReachOf(float weight) {
    return weight > 0 ? std::min(weight, 1.0f) : UsualReach;
}

double Bezier(double first, double second, double third, double last, double t) {
    const double u = 1 - t;
    return u * u * u * first + 3 * u * t * (u * second + t * third) + t * t * t * last;
}

// Where a segment's cubic has covered that share of its time. With the usual reaches it runs evenly.
double ParameterAt(double share, double outReach, double inReach) {
    if (outReach == UsualReach && inReach == UsualReach) return share;
    constexpr int Halvings = 30;
    double low = 0, high = 1;
    // Thirty halvings narrow the parameter to about a billionth.
    for (int i = 0; i < Halvings; ++i) {
        const double middle = (low + high) / 2;
        (Bezier(0, outReach, 1 - inReach, 1, middle) < share ? low : high) = middle;
    }
    return low;
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // From (0, 0) to (2, 10) the slope is 5. With equal times AddKey refuses the second key, and
    // the curve stays at startValue.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The tangents left out are 0, so the curve starts and ends level.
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
    // The first key later than the time, so a time that hits a key starts that key's segment. NaN
    // finds none and gives the last value.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Keyframe& from = *(next - 1);
    if (std::isinf(from.outTangent) || std::isinf(next->inTangent)) return from.value;
    // Above zero, since no two keys share a time.
    const double span = double{next->time} - from.time;
    const double outReach = ReachOf(from.outWeight), inReach = ReachOf(next->inWeight);
    const double parameter = ParameterAt((double{time} - from.time) / span, outReach, inReach);
    return static_cast<float>(Bezier(from.value, from.value + from.outTangent * outReach * span,
                                     next->value - next->inTangent * inReach * span, next->value, parameter));
}

}  // namespace Orvid
