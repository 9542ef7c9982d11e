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
    // A balloon with its string hanging below it: the piece's picture on buttons.
    static engine::ShapeArt Balloon();
    // The balloon alone, centred on its round part, with its knot at the bottom of
    // its box: on the board its string is a line drawn from the joint up to the knot.
    static engine::ShapeArt BalloonBody();
    static engine::ShapeArt Gem();
    static engine::ShapeArt Key();
    static engine::ShapeArt Chest();
    static engine::ShapeArt Weight();
    static engine::ShapeArt Highlight();  // a soft glowing slot marker

    // How far below BalloonBody's centre its knot hangs (where a string is tied).
    static constexpr float BALLOON_KNOT_DROP = 0.37f;

    // Registers every piece above as a shape sprite; calling it again changes nothing.
    static void Register();
};

}  // namespace pw
