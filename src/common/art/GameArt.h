#pragma once
// The game's own shape art, drawn in the game's palette. Sizes are in world units
// and match the pieces (a plank spans one grid cell: 1 x 0.2). Register() makes
// each one a sprite under "Shapes/<Name>" ("Shapes/Plank", "Shapes/Gem", ...);
// the start-up does it before any content is built.
#include <string>

#include "engine/render/ShapeArt.h"

namespace pw {

class GameArt {
public:
    // The plank's wood follows "_Load"; the highlight follows "_HighlightColor".
    static engine::ShapeArt Plank();
    // A road plank: a pale deck between dark rails, with tread slats across it.
    // Both follow "_Load".
    static engine::ShapeArt RoadPlank();
    // A support beam: darker wood with one pale groove, drawn slimmer than a road.
    static engine::ShapeArt Beam();
    // One end of portal pair `pair` (0, 1, 2; others wrap): an upright ring in the
    // pair's colour round a deep centre, with pair + 1 dots in it; an exit's centre
    // is lit, an entry's dark.
    static engine::ShapeArt Portal(int pair, bool exit);
    // "Shapes/Portal<pair>In" / "Shapes/Portal<pair>Out", pair 0 to PORTAL_PAIRS - 1.
    static std::string PortalPath(int pair, bool exit);
    static constexpr int PORTAL_PAIRS = 3;
    // Pair `pair`'s rim colour and its light.
    static engine::Color PortalColor(int pair, bool light);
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
