/*
 * Turns script data into curves and eases, and builds number tweens from them for a sequence. The
 * data is converted first, then the tween is made, eased and appended, so an error in the data
 * surfaces before anything plays. ToCurve is the common gate for curve data; ReadLuaTab sorts Lua
 * tables by their first element.
 */
#include "ui/effects/QvTweenUtil.h"

#include "core/QvBezier.h"
#include "core/QvLog.h"
#include "platform/base/Error.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

Curve Diagonal() {
    return Curve::Linear(0, 0, 1, 1);
}

const std::vector<Keyframe>& RequireKeys(const Curve& curve) {
    // Callers take front() or back() of the result, which is undefined for an empty vector.
    if (curve.Keys().empty()) throw Error("the curve has no keys");
    return curve.Keys();
}

// Bad curve data must not leave a tween playing, so the ease is read before the tween is made.
Value ReadEase(const Value& data) {
    // The result holds either an ease or a finished curve. Null data becomes the diagonal here, so
    // SetEase later has nothing left to parse.
    return data.Is<Tween::Ease>() ? data : Value(QvTweenUtil::ToCurve(data));
}

// Likewise, a tween that the sequence refuses does not play by itself.
void AppendOrKill(Tween::Sequence& sequence, const Ref<Tween::Animation>& tween) {
    try {
        sequence.Append(tween);
    } catch (const Error&) {
        tween->Kill();
        throw;
    }
}

}  // namespace

ORVID_CLASS(QvTweenUtil, "Morvane.QvTweenUtil");

void QvTweenUtil::Describe(Class<QvTweenUtil>& type) {
    type.Constructor<>()
        .StaticMethod("Nest", &Nest, Defaults(nullptr))
        .StaticMethod("To", &To, Defaults(nullptr))
        .StaticMethod("NumberTo", &NumberTo)
        .StaticMethod("Curve", &QvTweenUtil::Curve)
        .StaticMethod("CurveTime", &CurveTime);
}

void QvTweenUtil::Nest(Tween::Sequence& sequence, float seconds, Setter callback, const Value& curveData) {
    const Value ease = ReadEase(curveData);
    // The value runs from 0 to seconds in that same time, so a 4-second tween on the diagonal
    // reports 2 at its midpoint.
    AppendOrKill(sequence, SetEase(*Tween::Tweens::To(0.0f, seconds, seconds, callback), ease));
}

void QvTweenUtil::To(Tween::Sequence& sequence, float from, float to, float duration, Setter func,
                     const Value& curveData) {
    const Value ease = ReadEase(curveData);
    AppendOrKill(sequence, SetEase(*NumberTo(from, to, duration, func), ease));
}

Ref<Tween::Animation> QvTweenUtil::NumberTo(float from, float to, float duration, Setter func) {
    // The function is captured by copy because the tween calls it long after this method has
    // returned.
    return Tween::Tweens::To(from, to, duration, [func](float value) {
        try {
            func(value);
        } catch (const std::exception& error) {
            QvLog::LogWarning("Tween call back error =", error.what());
        }
    });
}

void QvTweenUtil::Curve(Tween::Sequence& sequence, const Value& curveData, Setter func) {
    AppendOrKill(sequence, Curve2Tween(ToCurve(curveData), func));
}

float QvTweenUtil::CurveTime(const Value& data) {
    const Orvid::Curve curve = ToCurve(data);
    // This is the time of the last key, not the playing time: keys from 1 to 3 give 3, while Curve
    // plays them in 2 seconds.
    return RequireKeys(curve).back().time;
}

Ref<Tween::Animation> QvTweenUtil::Curve2Tween(Orvid::Curve curve, Setter func) {
    // Both times must be read before the curve is moved into the lambda below. The check for keys
    // here also covers the back() on the next line.
    const float first = RequireKeys(curve).front().time;
    const float last = curve.Keys().back().time;
    const auto report = [curve = std::move(curve), func](float time) { func(curve.Evaluate(time)); };
    // The tween's number is the time at which the curve is evaluated. It has to advance evenly, as
    // any other ease would distort the curve's own shape.
    return NumberTo(first, last, last - first, report)->SetEase(Tween::Ease::Linear);
}

Ref<Tween::Animation> QvTweenUtil::SetEase(Tween::Animation& tween, const Value& data) {
    return data.Is<Tween::Ease>() ? tween.SetEase(data.As<Tween::Ease>()) : tween.SetEase(ToCurve(data));
}

Orvid::Curve QvTweenUtil::ToCurve(const Value& data) {
    if (data.IsNull()) return Diagonal();
    if (data.Is<Orvid::Curve>()) return data.As<Orvid::Curve>();
    // Data that is neither a curve nor a table becomes a null value and fails the next check, as
    // do tables of texts, booleans or lists.
    const Value list = data.Is<Varnu::LuaTable>() ? ReadLuaTab(data.As<Varnu::LuaTable>()) : Value();
    if (!list.Is<std::vector<float>>()) throw Error("expected a curve or a table of numbers");
    return ArrayToCurve(list.As<std::vector<float>>());
}

Orvid::Curve QvTweenUtil::ArrayToCurve(const std::vector<float>& arr) {
    return QvBezier::ArrayToCurve(arr);
}

std::vector<float> QvTweenUtil::CurveToArray(const Orvid::Curve& curve) {
    std::vector<float> numbers;
    for (const Keyframe& key : curve.Keys()) {
        // Six numbers a key, in the order that curve tables use, so two keys give twelve numbers.
        numbers.insert(numbers.end(),
                       {key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight});
    }
    return numbers;
}

Value QvTweenUtil::ReadLuaTab(const Varnu::LuaTable& tab) {
    if (tab.Length() == 0) return Value(std::vector<std::string>());
    // Lua lists start at 1. This element alone picks the type for the whole list.
    const Value first = tab.Get(1);
    // Numbers may arrive as integers or as doubles, so both are tested: {1, 2.5} is read as floats
    // although it starts with an integer.
    if (first.Is<int64_t>() || first.Is<double>()) return Value(tab.To<std::vector<float>>());
    if (first.Is<std::string>()) return Value(tab.To<std::vector<std::string>>());
    if (first.Is<bool>()) return Value(tab.To<std::vector<Value>>());
    if (first.Is<Varnu::LuaTable>()) return Value(tab.To<std::vector<std::vector<float>>>());
    QvLog::LogError("not support lua table type = ", first.Is<Varnu::LuaFunction>() ? "function" : "userdata");
    // A single text rather than a list, so ToCurve rejects it with an error.
    return Value(std::string("ERROR"));
}

}  // namespace Morvane
