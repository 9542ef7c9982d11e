#pragma once
// The stress view's colours: a bar's load as a fraction of its break force, from
// calm dark blue through light blue and yellow to a burnt orange at the break.
// Blue against yellow and orange is the contrast red-green colour-blind players
// keep, and the lightness rises to the yellow, so neighbouring quarter steps stay
// clearly apart under deuteranopia and protanopia too (StressPaletteTest checks it
// with ColourVisionModel).
#include "engine/core/Color.h"

namespace pw {

class StressPalette {
public:
    // The colour of a load ratio; below 0 reads as 0, 1 and above as the break colour.
    static engine::Color ColorFor(float ratio);

    static constexpr engine::Color CALM{0.16f, 0.30f, 0.62f};
    static constexpr engine::Color EASY{0.55f, 0.72f, 0.90f};
    static constexpr engine::Color STRAINED{0.98f, 0.85f, 0.35f};
    static constexpr engine::Color BREAKING{0.85f, 0.33f, 0.05f};
    // The first-break marker: dark, to stand out on both the blue and the orange.
    static constexpr engine::Color MARKER{0.10f, 0.05f, 0.15f};
};

}  // namespace pw
