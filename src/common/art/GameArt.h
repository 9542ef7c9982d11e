#pragma once
// The game's own shape art, drawn in the game's palette. Sizes are in world units
// and match the pieces (a plank spans one grid cell: 1 x 0.2). Register() makes
// each one a sprite under "Shapes/<Name>" ("Shapes/Plank", "Shapes/Gem", ...);
// the start-up does it before any content is built.
#include "engine/render/ShapeArt.h"

namespace pw {

class GameArt {
public:
    // The plank's wood follows "_Load"; the highlight follows "_HighlightColor".
    static engine::ShapeArt Plank();
    static engine::ShapeArt Pin();
    static engine::ShapeArt Balloon();
    static engine::ShapeArt Gem();
    static engine::ShapeArt Key();
    static engine::ShapeArt Chest();
    static engine::ShapeArt Weight();
    static engine::ShapeArt Highlight();  // a soft glowing slot marker

    // Registers every piece above as a shape sprite; calling it again changes nothing.
    static void Register();
};

}  // namespace pw
