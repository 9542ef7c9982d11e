#pragma once
// How a colour looks to a player with a red-green colour vision deficiency, and
// how far apart two colours look: the tools the stress view's palette is checked
// with. The simulation is the full-severity model of Machado, Oliveira and
// Fernandes (2009) on linear sRGB; the distance is CIE76 in CIE Lab (D65).
#include "engine/core/Color.h"

namespace pw {

enum class ColourVision { Normal, Deuteranopia, Protanopia };

class ColourVisionModel {
public:
    // The colour as seen with that vision (alpha kept).
    static engine::Color Simulate(engine::Color colour, ColourVision vision);
    // CIE76 difference of the two colours' Lab values; about 2.3 is just noticeable,
    // above 20 reads as a clearly different colour.
    static float Difference(engine::Color a, engine::Color b);
    // CIE lightness L* (0 black .. 100 white).
    static float Lightness(engine::Color colour);
};

}  // namespace pw
