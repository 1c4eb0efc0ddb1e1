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
    // Flashes: the value blinks from start to end three times, full at a fifth, three fifths and the end of the
    // progress, and back at the start between. Flash blinks fully each time. InFlash's blinks reach as far as the
    // progress, so they grow; OutFlash mirrors it, falling back less and less; InOutFlash is InFlash then OutFlash.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// Exactly 0 up to a progress of 0 and exactly 1 from a progress of 1. Unset is linear here.
float Evaluate(Ease ease, float progress);

}  // namespace Tween
