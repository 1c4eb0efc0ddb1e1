// The standard easing curves.
#pragma once

namespace Tween {

// Files and scripts may rely on the numbers.
enum class Ease {
    Unset,  // Stands for the default ease.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Exactly 0 up to a progress of 0 and exactly 1 from a progress of 1. Unset is linear here.
float Evaluate(Ease ease, float progress);

}  // namespace Tween
