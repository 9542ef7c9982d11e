/*
 * Blends linearly between colour stops at 0, 0.5, 0.75 and 1.
 */
#include "common/art/StressPalette.h"

#include <algorithm>

namespace pw {

engine::Color StressPalette::ColorFor(float ratio) {
    const float t = std::clamp(ratio, 0.0f, 1.0f);
    if (t < 0.5f) return engine::Color::Lerp(CALM, EASY, t / 0.5f);
    // A ratio of 0.6 lands 0.4 of the way from EASY to STRAINED.
    if (t < 0.75f) return engine::Color::Lerp(EASY, STRAINED, (t - 0.5f) / 0.25f);
    return engine::Color::Lerp(STRAINED, BREAKING, (t - 0.75f) / 0.25f);
}

}  // namespace pw
