/*
 * Computes easing curves from closed formulas with no stored state, so a result depends on the
 * arguments alone. Progress is clamped first, then the switch picks a curve. The bounce cases all
 * reuse one falling curve, mirrored or halved, while `s` matters just to the back and flash cases.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Four parabolas that each touch 1 where they meet. As n equals d * d, the first reaches 1 at t =
// 1/d; the second is centred on 1.5/d with half width 0.5/d, so it rises from 0.75 by 0.25 to 1
// again.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A whole count makes the cosine's size 1 at the far end, so flash curves still finish on 1. The
// default 1.70158 gives 2.
float Flashes(float overshoot) { return std::max(1.0f, std::round(overshoot)); }

}  // namespace

float EaseValue(Ease ease, float t, float s) {
    using Mathf::PI;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine: return std::sin(t * PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float c = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2 * t)) / 2 : (1.0f + BounceOut(2 * t - 1)) / 2;
        case Ease::OutElastic: {
            // The formula ends near 1.0005 at t = 1, so both ends are returned exactly.
            if (t <= 0.0f || t >= 1.0f) return t;
            const float c4 = (2.0f * PI) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InFlash: return t * t * std::fabs(std::cos(Flashes(s) * PI * t));
        case Ease::OutFlash: {
            float u = 1.0f - t;
            return 1.0f - u * u * std::fabs(std::cos(Flashes(s) * PI * u));
        }
    }
    return t;
}

}  // namespace engine
