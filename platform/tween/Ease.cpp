#include "platform/tween/Ease.h"

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/types/Class.h"

namespace Tween {
namespace {

using Orvid::Pi;

// A family is given by its ease-in shape, from which the two other forms are mirrored.
using Shape = float (*)(float);
enum class Form { In, Out, InOut };
constexpr int FormCount = 3;

float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}

template <int Exponent>
float Power(float t) {
    return std::pow(t, float{Exponent});
}

float Exponential(float t) {
    return std::exp2(10 * (t - 1));
}

float Circular(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float Elastic(float t) {
    constexpr float Period = 0.3f;
    return Exponential(t) * std::cos((t - 1) * 2 * Pi / Period);
}

float Back(float t) {
    constexpr float Overshoot = 1.70158f;  // Swings out by a tenth.
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

// Four parabolic hops, each half as wide as the next; the last ends at its peak.
float Bounce(float t) {
    constexpr float Span = 2.75f;
    float peak = 0;
    float halfWidth = 1;
    const float beforeEnd = (1 - t) * Span;
    while (beforeEnd > peak + halfWidth) {
        peak += halfWidth * 1.5f;
        halfWidth /= 2;
    }
    return halfWidth * halfWidth - (beforeEnd - peak) * (beforeEnd - peak);
}

// Lit at the end of each of its blinks and dark between them; the last blink ends the curve.
constexpr float FlashBlinks = 3;

float FlashWave(float t) {
    return (1 - std::cos((2 * FlashBlinks - 1) * Pi * t)) / 2;
}

// The blinks grow with the progress, so that only the last one is full.
float GrowingFlash(float t) {
    return t * FlashWave(t);
}

constexpr std::array<Shape, 11> Families{Sine,     Power<2>, Power<3>, Power<4>, Power<5>,    Exponential,
                                         Circular, Elastic,  Back,     Bounce,   GrowingFlash};

}  // namespace

ORVID_ENUM(Ease, "Tween.Ease", Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
           InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
           OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
           InOutBounce, Flash, InFlash, OutFlash, InOutFlash);

float Evaluate(Ease ease, float progress) {
    if (!(progress > 0)) return 0;
    if (progress >= 1) return 1;
    if (ease <= Ease::Linear) return progress;
    if (ease == Ease::Flash) return FlashWave(progress);

    // The flash family follows its plain form.
    const int skipped = ease > Ease::Flash ? 1 : 0;
    const int number = static_cast<int>(ease) - static_cast<int>(Ease::InSine) - skipped;
    const Shape shape = Orvid::At(Families, number / FormCount);
    switch (static_cast<Form>(number % FormCount)) {
        case Form::In: return shape(progress);
        case Form::Out: return 1 - shape(1 - progress);
        default: return progress < 0.5f ? shape(2 * progress) / 2 : 1 - shape(2 - 2 * progress) / 2;
    }
}

}  // namespace Tween
