// Builds number tweens that drive a script function.
//
// Curve data is nothing (the line from (0, 0) to (1, 1)), a curve, or a table of six numbers for each key: time, value,
// in- and out-tangent, in- and out-weight. Where it eases a tween, it may also be a standard ease.
#pragma once

#include "core/Platform.h"
#include "platform/script/LuaReference.h"
#include "platform/tween/Sequence.h"

namespace Morvane {

class QvTweenUtil final : public Entity {
public:
    using Setter = Callback<void(float)>;

    static void Describe(Class<QvTweenUtil>& type);

    // Counts the seconds up. An error in the callback reaches the tweens' own step.
    static void Nest(Tween::Sequence& sequence, float seconds, Setter callback, const Value& curveData);
    // In these three, an error in the function is logged as a warning and the tween goes on.
    static void To(Tween::Sequence& sequence, float from, float to, float duration, Setter func,
                   const Value& curveData);
    static Ref<Tween::Animation> NumberTo(float from, float to, float duration, Setter func);
    // Plays the curve's values, from its first key to its last.
    static void Curve(Tween::Sequence& sequence, const Value& curveData, Setter func);
    static float CurveTime(const Value& data);

    // Throws for anything that is no curve data.
    static Orvid::Curve ToCurve(const Value& data);
    static Orvid::Curve ArrayToCurve(const std::vector<float>& arr);
    static std::vector<float> CurveToArray(const Orvid::Curve& curve);
    static Ref<Tween::Animation> SetEase(Tween::Animation& tween, const Value& data);
    static Ref<Tween::Animation> Curve2Tween(Orvid::Curve curve, Setter func);
    // A list of floats, texts, booleans or lists of floats, as the first element says. An empty table is one of texts.
    static Value ReadLuaTab(const Varnu::LuaTable& tab);
};

}  // namespace Morvane
