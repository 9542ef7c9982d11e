#pragma once
// Easing curves: each maps progress t in [0, 1] to an eased fraction, 0 at 0 and 1 at 1
// (back and elastic curves overshoot in between).
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    OutElastic,
    // Flicks back towards the start `overshoot` times (rounded, at least 1) while easing in;
    // used for blinking highlights.
    InFlash, OutFlash,
};

// `overshoot`: how far back curves overshoot (1.70158 is the usual), or the flash count.
float EaseValue(Ease ease, float t, float overshoot = 1.70158f);

}  // namespace engine
