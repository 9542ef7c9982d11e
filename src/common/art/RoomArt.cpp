/*
 * Draws the surfaces and furniture of a room, along with the decor panel's tiles and the two-part
 * prize chest, and finds them by path. Each builder starts from Sized and adds layers from back to
 * front around the centre of its box, with helpers such as Skirting, Window or Sofa supplying the
 * parts that variants share. Variants of one place use the same box, so one can replace another
 * without moving. Entries is the single table behind Has, Paths, Make and Register: a builder that
 * isn't listed there can't be reached through them.
 */
#include "common/art/RoomArt.h"

#include <algorithm>
#include <cmath>

#include "common/art/Palette.h"
#include "engine/render/ShapeBuilders.h"
#include "engine/render/ShapeLibrary.h"

namespace pw {

using namespace engine;
using namespace engine::shapes;

namespace {

// The room places' sizes (hundreds of canvas units).
constexpr Vector2 WALL{10.8f, 12.6f};
// Art is centred in its box, so here y runs from -3.3 to 3.3. The width equals the wall's, which
// lets the two meet without a step at the sides.
constexpr Vector2 FLOOR{10.8f, 6.6f};
constexpr Vector2 CURTAIN{4.0f, 5.2f};
constexpr Vector2 CARPET{7.6f, 1.1f};
constexpr Vector2 SOFA{4.4f, 2.8f};
constexpr Vector2 TABLE{3.0f, 2.2f};
constexpr Vector2 LIGHT{1.8f, 4.0f};

// k is the share of black mixed in: 0 returns the colour itself and 1 plain black. Tint does the
// same towards white.
Color Shade(Color c, float k) { return Color::Lerp(c, Color::black(), k); }
Color Tint(Color c, float k) { return Color::Lerp(c, Color::white(), k); }

ShapeArt Sized(Vector2 size) {
    ShapeArt art;
    art.size = size;
    return art;
}

// --------------------------------------------------------------- walls
// A wall ends at the floor in a skirting board.
void Skirting(ShapeArt& art, Color board) {
    // Call this last in a wall, since it has to cover the stripes or bricks that run down to the
    // floor. The board fills the lowest 0.36 and the pale cap spans 0.35 to 0.41, overlapping it
    // slightly so no line of wall shows between them.
    art.Add(Layer(ShapeKind::Rect, {0.0f, -WALL.y / 2 + 0.18f}, {WALL.x, 0.36f}, board));
    art.Add(Layer(ShapeKind::Rect, {0.0f, -WALL.y / 2 + 0.38f}, {WALL.x, 0.06f}, Tint(board, 0.3f)));
}

ShapeArt WallPlain() {
    ShapeArt art = Sized(WALL);
    art.Add(Layer(ShapeKind::Rect, {}, WALL, Color::Hex(0x9FC6D9)));
    Skirting(art, Color::Hex(0xE8E2D6));
    return art;
}

ShapeArt WallPaint() {
    ShapeArt art = Sized(WALL);
    const Color paint = Color::Hex(0xA8D5BA);
    art.Add(Layer(ShapeKind::Rect, {}, WALL, paint));
    // A dado rail a third of the way up, the lower part a shade darker.
    art.Add(Layer(ShapeKind::Rect, {0.0f, -WALL.y / 2 + 1.9f}, {WALL.x, 3.8f}, Shade(paint, 0.12f)));
    // Centred on the top edge of the darker part, 3.8 above the floor, so it hides the seam
    // between the two shades.
    art.Add(Layer(ShapeKind::Rect, {0.0f, -WALL.y / 2 + 3.8f}, {WALL.x, 0.14f}, Color::white()));
    Skirting(art, Color::white());
    return art;
}

ShapeArt WallStripes() {
    ShapeArt art = Sized(WALL);
    const Color base = Color::Hex(0xFBE3C8);
    art.Add(Layer(ShapeKind::Rect, {}, WALL, base));
    const float stripe = 0.9f;
    // Centres go from -4.95 in steps of 1.8, which gives six stripes up to 4.05. Each is 0.63 wide
    // and leaves 1.17 of the base colour before the next.
    for (float x = -WALL.x / 2 + stripe / 2; x < WALL.x / 2; x += stripe * 2)
        art.Add(Layer(ShapeKind::Rect, {x, 0.0f}, {stripe * 0.7f, WALL.y}, Color::Hex(0xF5C9A0)));
    Skirting(art, Color::Hex(0xB5784A));
    return art;
}

ShapeArt WallBrick() {
    ShapeArt art = Sized(WALL);
    const Color mortar = Color::Hex(0xE9D3C0);
    art.Add(Layer(ShapeKind::Rect, {}, WALL, mortar));
    const Vector2 brick{1.2f, 0.5f};
    int row = 0;
    // Rows are 0.58 apart, a brick's 0.5 plus 0.08 of mortar, which is just the base colour
    // showing through. The bound lies one brick height above the wall so that the last course
    // can't leave a bare strip.
    for (float y = -WALL.y / 2 + brick.y / 2; y < WALL.y / 2 + brick.y; y += brick.y + 0.08f, ++row) {
        // Odd rows start half a brick, 0.6, further left, which gives the usual running bond.
        const float shift = (row % 2) ? brick.x / 2 : 0.0f;
        int i = 0;
        // x is the brick's left edge, not its centre, which is why half a brick is added when it
        // is placed.
        for (float x = -WALL.x / 2 - shift; x < WALL.x / 2 + brick.x; x += brick.x + 0.08f, ++i) {
            // Every third brick is darker. Adding the row shifts the pattern by one brick each
            // time: bricks 0, 3 and 6 in row 0, but 2, 5 and 8 in row 1.
            const Color c = ((row + i) % 3 == 0) ? Color::Hex(0xC8684A) : Color::Hex(0xD57A58);
            art.Add(Layer(ShapeKind::RoundedRect, {x + brick.x / 2, y}, brick, c, 0.05f));
        }
    }
    Skirting(art, Color::Hex(0x6E4A36));
    return art;
}

// --------------------------------------------------------------- floors
ShapeArt FloorPlain() {
    ShapeArt art = Sized(FLOOR);
    art.Add(Layer(ShapeKind::Rect, {}, FLOOR, Palette::WOOD_LIGHT));
    return art;
}

ShapeArt FloorWood() {
    ShapeArt art = Sized(FLOOR);
    art.Add(Layer(ShapeKind::Rect, {}, FLOOR, Palette::WOOD));
    const float plank = 0.55f;
    int row = 0;
    // Works from the top down; 6.6 / 0.55 gives exactly twelve boards. The loop tests the board's
    // centre, which is half a board away from the limit, so rounding in the repeated subtraction
    // can't add or drop one.
    for (float y = FLOOR.y / 2 - plank / 2; y > -FLOOR.y / 2; y -= plank, ++row) {
        art.Add(Layer(ShapeKind::Rect, {0.0f, y - plank / 2}, {FLOOR.x, 0.04f}, Palette::WOOD_DARK));
        const float joint = (row % 2) ? -1.7f : 1.9f;
        art.Add(Layer(ShapeKind::Rect, {joint, y}, {0.04f, plank}, Palette::WOOD_DARK));
        art.Add(Layer(ShapeKind::Rect, {joint - 3.6f, y}, {0.04f, plank}, Palette::WOOD_DARK));
        // The grain is placed from the row's own joint, 0.6 to 2.0 to its right, so it never
        // crosses that joint.
        art.Add(Line({{joint + 0.6f, y + 0.08f}, {joint + 2.0f, y + 0.08f}}, 0.04f, Palette::WOOD_GRAIN));
    }
    return art;
}

ShapeArt FloorTiles() {
    ShapeArt art = Sized(FLOOR);
    art.Add(Layer(ShapeKind::Rect, {}, FLOOR, Color::Hex(0xF7F4EE)));
    const float tile = 0.9f;
    int row = 0;
    // The floor is 6.6 / 0.9 = 7.3 tiles deep, so the loop runs past the lower edge: the eighth
    // row, at y = -3.45, fills the last 0.3.
    for (float y = FLOOR.y / 2 - tile / 2; y > -FLOOR.y / 2 - tile; y -= tile, ++row) {
        int col = 0;
        for (float x = -FLOOR.x / 2 + tile / 2; x < FLOOR.x / 2 + tile; x += tile, ++col) {
            // Only the dark tiles are drawn; the light ones are the base layer left bare. An even
            // sum of row and column gives the chequered pattern.
            if ((row + col) % 2 == 0) art.Add(Layer(ShapeKind::Rect, {x, y}, {tile, tile}, Color::Hex(0x3E4A61)));
        }
    }
    return art;
}

ShapeArt FloorStone() {
    ShapeArt art = Sized(FLOOR);
    art.Add(Layer(ShapeKind::Rect, {}, FLOOR, Color::Hex(0x9AA0A6)));
    const Color stones[] = {Color::Hex(0xC3C7CB), Color::Hex(0xB4B9BE), Color::Hex(0xCDD1D4)};
    int row = 0;
    // The 1.05 step against a 0.94 stone leaves joints of 0.11 in the base grey, and the 1.5 step
    // across leaves 0.12. Odd rows start 0.6 further left so the upright joints don't line up.
    for (float y = FLOOR.y / 2 - 0.5f; y > -FLOOR.y / 2 - 0.5f; y -= 1.05f, ++row) {
        int i = 0;
        for (float x = -FLOOR.x / 2 + ((row % 2) ? 0.2f : 0.8f); x < FLOOR.x / 2 + 1.0f; x += 1.5f, ++i)
            art.Add(Layer(ShapeKind::RoundedRect, {x, y}, {1.38f, 0.94f}, stones[(row + i) % 3], 0.25f));
    }
    return art;
}

// --------------------------------------------------------------- window curtains
// A window with sky behind it, the curtain's style drawn over it.
void Window(ShapeArt& art) {
    // Everything but the sun's and cloud's own offsets hangs on these two values, so the window
    // can be moved or resized here. Its top is at -0.25 + 1.95 = 1.7, below the rod at 2.2.
    const Vector2 frame{3.0f, 3.9f};
    const Vector2 at{0.0f, -0.25f};
    art.Add(Shadow(ShapeKind::RoundedRect, {at.x + 0.06f, at.y - 0.08f}, frame, 0.1f));
    art.Add(Layer(ShapeKind::RoundedRect, at, frame, Color::white(), 0.1f));
    art.Add(Layer(ShapeKind::Rect, at, {frame.x - 0.3f, frame.y - 0.3f}, Palette::SKY));
    art.Add(Layer(ShapeKind::Ellipse, {at.x + 0.6f, at.y + 0.9f}, {0.7f, 0.7f}, Color::Hex(0xFFF1A8)));
    art.Add(Layer(ShapeKind::Capsule, {at.x - 0.5f, at.y + 0.2f}, {1.1f, 0.36f}, Color::white()));
    // The two bars come after the sky, sun and cloud so that these appear to lie behind the panes.
    art.Add(Layer(ShapeKind::Rect, at, {0.12f, frame.y - 0.3f}, Color::white()));
    art.Add(Layer(ShapeKind::Rect, at, {frame.x - 0.3f, 0.12f}, Color::white()));
    art.Add(Layer(ShapeKind::Rect, {at.x, at.y - frame.y / 2 - 0.05f}, {frame.x + 0.4f, 0.2f}, Color::Hex(0xE0D6C8)));
}

// A curtain rod across the top with its knobs.
void Rod(ShapeArt& art, Color metal) {
    art.Add(Layer(ShapeKind::Capsule, {0.0f, 2.2f}, {3.9f, 0.14f}, metal));
    // The knobs sit on the ends of the rod, at half of its 3.9 length.
    for (float x : {-1.95f, 1.95f}) art.Add(Layer(ShapeKind::Ellipse, {x, 2.2f}, {0.26f, 0.26f}, metal));
}

// One drape hanging from the rod, gathered by a tie at its waist; `side` -1 left, 1 right.
void Drape(ShapeArt& art, float side, Color cloth) {
    // Multiplying each x by the side mirrors one shape for both drapes, so the side has to be
    // exactly -1 or 1. For the right drape the edges are 1.95, 0.75 and 1.45.
    const float outer = side * 1.95f, inner = side * 0.75f, waist = side * 1.45f;
    art.Add(Poly({{outer, 2.15f}, {inner, 2.15f}, {waist, -0.3f}, {side * 1.2f, -2.5f}, {outer, -2.5f}}, cloth));
    // Each fold keeps its share of the width from the rod to the waist, so the folds draw together
    // at the tie. On the right, k = 0.3 runs from x = 1.59 at the top to 1.8.
    for (float k : {0.3f, 0.65f})
        art.Add(Line({{outer + (inner - outer) * k, 2.1f}, {outer + (waist - outer) * k, -0.3f}}, 0.06f, Shade(cloth, 0.18f)));
    // Added last to hide the lower ends of the folds. It spans 1.27 to 1.97 and so covers the
    // whole waist from 1.45 to 1.95.
    art.Add(Layer(ShapeKind::Capsule, {side * 1.62f, -0.3f}, {0.7f, 0.16f}, Palette::GOLD));
}

ShapeArt CurtainRed() {
    ShapeArt art = Sized(CURTAIN);
    Window(art);
    Rod(art, Palette::GOLD_DARK);
    Drape(art, -1.0f, Color::Hex(0xD64545));
    Drape(art, 1.0f, Color::Hex(0xD64545));
    return art;
}

ShapeArt CurtainBlue() {
    ShapeArt art = Sized(CURTAIN);
    Window(art);
    Rod(art, Palette::METAL_DARK);
    Drape(art, -1.0f, Color::Hex(0x3F7CC8));
    Drape(art, 1.0f, Color::Hex(0x3F7CC8));
    // A valance across the top.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 2.0f}, {4.0f, 0.5f}, Color::Hex(0x2E5E9E), 0.2f));
    // Five scallops, from -1.6 to 1.6, each as wide as the step, so together they span the
    // valance's 4.0. The limit is 1.7 rather than 1.6 because the summed floats may land slightly
    // above 1.6.
    for (float x = -1.6f; x <= 1.7f; x += 0.8f)
        art.Add(Layer(ShapeKind::Ellipse, {x, 1.75f}, {0.8f, 0.3f}, Color::Hex(0x2E5E9E)));
    return art;
}

ShapeArt CurtainBlinds() {
    ShapeArt art = Sized(CURTAIN);
    Window(art);
    const Color slat = Color::Hex(0xF2D27A);
    // Blinds pulled two thirds down, slats with a thin gap between them.
    for (float y = 1.5f; y > -0.6f; y -= 0.26f)
        art.Add(Layer(ShapeKind::RoundedRect, {0.0f, y}, {2.8f, 0.2f}, slat, 0.05f));
    // The head box reaches down to 1.57 and the top slat up to 1.6, so it has to follow the slats
    // to cover that edge. Blinds need no rod or drapes, only the shared window.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 1.72f}, {3.2f, 0.3f}, Shade(slat, 0.25f), 0.08f));
    art.Add(Line({{1.2f, 1.6f}, {1.2f, -1.2f}}, 0.04f, Shade(slat, 0.4f)));
    art.Add(Layer(ShapeKind::Ellipse, {1.2f, -1.25f}, {0.14f, 0.2f}, Shade(slat, 0.4f)));
    return art;
}

// --------------------------------------------------------------- carpets
ShapeArt CarpetRound() {
    ShapeArt art = Sized(CARPET);
    // Three ellipses of shrinking size: each leaves the one before it visible as a ring.
    art.Add(Layer(ShapeKind::Ellipse, {}, CARPET, Color::Hex(0x7B4FA0)));
    art.Add(Layer(ShapeKind::Ellipse, {}, {CARPET.x * 0.8f, CARPET.y * 0.72f}, Color::Hex(0x9C6FC4)));
    art.Add(Layer(ShapeKind::Ellipse, {}, {CARPET.x * 0.5f, CARPET.y * 0.42f}, Color::Hex(0xC7A6E3)));
    return art;
}

ShapeArt CarpetStriped() {
    ShapeArt art = Sized(CARPET);
    art.Add(Layer(ShapeKind::RoundedRect, {}, CARPET, Color::Hex(0x2F9E8F), 0.15f));
    const Color stripes[] = {Color::Hex(0xF6D55C), Color::Hex(0xED553B), Color::white()};
    // Counts the stripes so that i % 3 can cycle through the three colours; a fourth colour would
    // need the divisor changed too.
    int i = 0;
    for (float x = -CARPET.x / 2 + 0.6f; x < CARPET.x / 2 - 0.4f; x += 0.55f, ++i)
        art.Add(Layer(ShapeKind::Rect, {x, 0.0f}, {0.18f, CARPET.y - 0.2f}, stripes[i % 3]));
    // Tassels at both ends.
    for (float x : {-CARPET.x / 2 - 0.1f, CARPET.x / 2 + 0.1f})
        for (float y = -0.4f; y <= 0.41f; y += 0.2f)
            art.Add(Line({{x - 0.08f, y}, {x + 0.08f, y}}, 0.05f, Color::Hex(0xF3E9D2)));
    return art;
}

ShapeArt CarpetPersian() {
    ShapeArt art = Sized(CARPET);
    const Color red = Color::Hex(0x9E2A2B), gold = Color::Hex(0xE0A458), navy = Color::Hex(0x2B3A67);
    art.Add(Layer(ShapeKind::RoundedRect, {}, CARPET, navy, 0.08f));
    // Smaller by 0.1 on every side, which leaves the navy below as a border.
    art.Add(Layer(ShapeKind::RoundedRect, {}, {CARPET.x - 0.2f, CARPET.y - 0.2f}, red, 0.06f));
    art.Add(Poly({{-1.6f, 0.0f}, {0.0f, 0.38f}, {1.6f, 0.0f}, {0.0f, -0.38f}}, gold));
    art.Add(Poly({{-0.9f, 0.0f}, {0.0f, 0.2f}, {0.9f, 0.0f}, {0.0f, -0.2f}}, navy));
    // The dots start at 2.2 - 0.15 = 2.05 from the centre, clear of the gold diamond's points at
    // 1.6.
    for (float x : {-2.8f, -2.2f, 2.2f, 2.8f}) art.Add(Layer(ShapeKind::Ellipse, {x, 0.0f}, {0.3f, 0.3f}, gold));
    return art;
}

// --------------------------------------------------------------- sofas
// A sofa standing on the floor line at the bottom of its box.
void Sofa(ShapeArt& art, Color cloth, Color legs, bool buttoned) {
    // All heights below are measured up from this floor line, so the legs cover 0 to 0.3 and meet
    // the underside of the seat at 0.7 - 0.4 = 0.3.
    const float bottom = -SOFA.y / 2;
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, bottom + 0.08f}, {4.2f, 0.3f}));
    for (float x : {-1.8f, 1.8f}) art.Add(Layer(ShapeKind::Rect, {x, bottom + 0.15f}, {0.18f, 0.3f}, legs));
    // The back reaches down to 0.7, behind the seat, whose top is at 1.1. The seat and its
    // cushions must therefore be added after it.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 1.5f}, {3.6f, 1.6f}, Shade(cloth, 0.12f), 0.35f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 0.7f}, {4.0f, 0.8f}, cloth, 0.2f));
    for (float x : {-0.9f, 0.9f})
        art.Add(Layer(ShapeKind::RoundedRect, {x, bottom + 1.1f}, {1.75f, 0.4f}, Tint(cloth, 0.12f), 0.18f));
    // The arms come after the seat and cushions to cover their outer ends. They reach 1.95 + 0.25
    // = 2.2 from the centre, the full half width of the box.
    for (float x : {-1.95f, 1.95f})
        art.Add(Layer(ShapeKind::RoundedRect, {x, bottom + 1.0f}, {0.5f, 1.2f}, Shade(cloth, 0.05f), 0.22f));
    if (buttoned) {
        // Five buttons from -1.2 to 1.2; the extra 0.01 in the limit keeps the last one if the
        // summed floats come out a little high.
        for (float x = -1.2f; x <= 1.21f; x += 0.6f)
            art.Add(Layer(ShapeKind::Ellipse, {x, bottom + 1.75f}, {0.1f, 0.1f}, Shade(cloth, 0.35f)));
    }
}

ShapeArt SofaRed() {
    ShapeArt art = Sized(SOFA);
    Sofa(art, Color::Hex(0xD9534F), Palette::WOOD_DARK, false);
    return art;
}

ShapeArt SofaTeal() {
    ShapeArt art = Sized(SOFA);
    // Drawn before the cushion, which spans x 0.95 to 1.65 and so lies over the button at 1.2.
    Sofa(art, Color::Hex(0x2A9D8F), Color::Hex(0x3B3B3B), true);
    // A cushion in the corner.
    art.Add(Layer(ShapeKind::RoundedRect, {1.3f, -SOFA.y / 2 + 1.5f}, {0.7f, 0.6f}, Palette::GOLD, 0.2f));
    return art;
}

ShapeArt SofaArmchair() {
    // An armchair in the full sofa box, so it fits the same place. It has its own layers because
    // the widths inside Sofa are fixed for the long seat.
    ShapeArt art = Sized(SOFA);
    const Color cloth = Color::Hex(0xE9C46A);
    const float bottom = -SOFA.y / 2;
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, bottom + 0.08f}, {2.6f, 0.3f}));
    // The feet stand a tenth further out than the tops, 1.1 against 1.0, so the legs splay
    // outwards on both sides.
    for (float x : {-1.0f, 1.0f})
        art.Add(Line({{x, bottom + 0.4f}, {x * 1.1f, bottom}}, 0.12f, Palette::WOOD_DARK));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 1.55f}, {2.0f, 2.0f}, Shade(cloth, 0.1f), 0.6f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 0.7f}, {2.4f, 0.7f}, cloth, 0.25f));
    for (float x : {-1.2f, 1.2f})
        art.Add(Layer(ShapeKind::RoundedRect, {x, bottom + 1.0f}, {0.45f, 1.1f}, Tint(cloth, 0.1f), 0.22f));
    // A side lamp-table's book stack beside it keeps the place balanced.
    art.Add(Layer(ShapeKind::RoundedRect, {1.9f, bottom + 0.12f}, {0.6f, 0.2f}, Palette::UI_BLUE, 0.04f));
    art.Add(Layer(ShapeKind::RoundedRect, {1.9f, bottom + 0.32f}, {0.5f, 0.18f}, Palette::ALARM, 0.04f));
    return art;
}

// --------------------------------------------------------------- tables
ShapeArt TableWood() {
    ShapeArt art = Sized(TABLE);
    const float bottom = -TABLE.y / 2;
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, bottom + 0.05f}, {2.8f, 0.2f}));
    // The legs end 1.2 above the floor and the top starts at 1.15, so the board added next hides
    // the joint.
    for (float x : {-1.2f, 1.2f}) art.Add(Layer(ShapeKind::Rect, {x, bottom + 0.6f}, {0.16f, 1.2f}, Palette::WOOD_DARK));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 1.25f}, {3.0f, 0.2f}, Palette::WOOD, 0.06f));
    // A potted plant on top.
    art.Add(Poly({{-0.25f, bottom + 1.35f}, {0.25f, bottom + 1.35f}, {0.32f, bottom + 1.75f}, {-0.32f, bottom + 1.75f}},
                 Color::Hex(0xC8684A)));
    // The outer leaves sit 0.35 * 0.3 = 0.105 lower than the middle one, which rounds the plant's
    // outline. All three dip below the pot's rim, so they look rooted in it.
    for (float a : {-0.35f, 0.0f, 0.35f})
        art.Add(Layer(ShapeKind::Ellipse, {a, bottom + 1.95f - std::abs(a) * 0.3f}, {0.32f, 0.5f}, Palette::GRASS));
    return art;
}

ShapeArt TableRound() {
    ShapeArt art = Sized(TABLE);
    const float bottom = -TABLE.y / 2;
    const Color top = Color::Hex(0xF1F1F1);
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, bottom + 0.05f}, {1.6f, 0.2f}));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, bottom + 0.08f}, {1.0f, 0.16f}, Palette::METAL_DARK));
    art.Add(Layer(ShapeKind::Rect, {0.0f, bottom + 0.6f}, {0.14f, 1.0f}, Palette::METAL_DARK));
    // The same disc in a darker shade, 0.05 lower, shows below the bright one as the thickness of
    // the table's edge.
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, bottom + 1.15f}, {2.4f, 0.3f}, Shade(top, 0.15f)));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, bottom + 1.2f}, {2.4f, 0.26f}, top));
    // A vase of flowers.
    art.Add(Layer(ShapeKind::RoundedRect, {0.2f, bottom + 1.5f}, {0.3f, 0.5f}, Palette::UI_BLUE, 0.12f));
    // The test on a lifts the flowers at 0.2 and 0.5 by 0.1 above the one at -0.15, so their heads
    // aren't in a straight row.
    for (float a : {-0.15f, 0.2f, 0.5f})
        art.Add(Layer(ShapeKind::Ellipse, {a, bottom + 1.95f + (a > 0.1f ? 0.1f : 0.0f)}, {0.26f, 0.26f}, Palette::BALLOON));
    return art;
}

ShapeArt TableDesk() {
    ShapeArt art = Sized(TABLE);
    const float bottom = -TABLE.y / 2;
    const Color wood = Color::Hex(0x6D4C41);
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, bottom + 0.05f}, {2.9f, 0.2f}));
    art.Add(Layer(ShapeKind::Rect, {-0.85f, bottom + 0.6f}, {1.1f, 1.2f}, wood));
    // Two drawer fronts, spanning 0.14 to 0.46 and 0.54 to 0.86, with 0.08 of the cabinet showing
    // between them.
    for (float y : {0.3f, 0.7f}) {
        art.Add(Layer(ShapeKind::Rect, {-0.85f, bottom + y}, {0.95f, 0.32f}, Tint(wood, 0.15f)));
        art.Add(Layer(ShapeKind::Capsule, {-0.85f, bottom + y}, {0.3f, 0.07f}, Palette::GOLD));
    }
    art.Add(Layer(ShapeKind::Rect, {1.3f, bottom + 0.6f}, {0.14f, 1.2f}, wood));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, bottom + 1.25f}, {3.0f, 0.18f}, Shade(wood, 0.2f), 0.05f));
    // A desk lamp and a book.
    art.Add(Line({{0.9f, bottom + 1.35f}, {0.7f, bottom + 1.8f}, {1.0f, bottom + 2.0f}}, 0.06f, Palette::METAL_DARK));
    art.Add(Poly({{0.85f, bottom + 2.05f}, {1.25f, bottom + 2.1f}, {1.15f, bottom + 1.8f}}, Palette::UI_ORANGE));
    // The book's lower edge is at 1.42 - 0.08 = 1.34, exactly the upper face of the desk top, so
    // raising the desk means raising the book as well.
    art.Add(Layer(ShapeKind::RoundedRect, {-0.5f, bottom + 1.42f}, {0.8f, 0.16f}, Palette::UI_GREEN, 0.03f));
    return art;
}

// --------------------------------------------------------------- lights
// A cord from the ceiling (the top of the box) down to `to`.
void Cord(ShapeArt& art, float to) {
    // The end height is counted from the middle of the box, not from the ceiling. Callers pick one
    // that the lamp then covers, such as 0.0 for the pendant, whose shade begins at 0.05.
    art.Add(Layer(ShapeKind::Rect, {0.0f, LIGHT.y / 2 - 0.06f}, {0.5f, 0.12f}, Palette::METAL_DARK));
    art.Add(Line({{0.0f, LIGHT.y / 2}, {0.0f, to}}, 0.05f, Palette::STICKMAN));
}

void Glow(ShapeArt& art, Vector2 at) {
    // Mostly transparent, with a wide soft edge. Add it before the lamp itself, otherwise it
    // washes over the lamp's colours.
    ShapeLayer glow = Layer(ShapeKind::Ellipse, at, {1.7f, 1.2f}, Color(1.0f, 0.95f, 0.6f, 0.35f));
    glow.feather = 0.4f;
    art.Add(glow);
}

ShapeArt LightPendant() {
    ShapeArt art = Sized(LIGHT);
    Cord(art, 0.0f);
    Glow(art, {0.0f, -0.55f});
    art.Add(Poly({{-0.25f, 0.05f}, {0.25f, 0.05f}, {0.8f, -0.6f}, {-0.8f, -0.6f}}, Color::Hex(0x264653)));
    // Centred just below the shade's rim at -0.6 and drawn over it, so the bulb seems to peep out
    // from under the shade.
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, -0.62f}, {0.45f, 0.3f}, Color::Hex(0xFFF3B0)));
    return art;
}

ShapeArt LightChandelier() {
    ShapeArt art = Sized(LIGHT);
    Cord(art, -0.3f);
    Glow(art, {0.0f, -0.5f});
    art.Add(Line({{-0.75f, -0.2f}, {-0.7f, -0.6f}, {0.7f, -0.6f}, {0.75f, -0.2f}}, 0.07f, Palette::GOLD_DARK));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, -0.6f}, {0.36f, 0.36f}, Palette::GOLD));
    for (float x : {-0.75f, 0.0f, 0.75f}) {
        // The middle candle stands on the hub, whose top is -0.6 + 0.18 = -0.42, and the outer two
        // on the arm tips at -0.2. Comparing floats exactly is fine here because x takes its
        // values straight from the list. The middle candle also hides the end of the cord at -0.3.
        const float base = x == 0.0f ? -0.42f : -0.2f;
        art.Add(Layer(ShapeKind::Rect, {x, base + 0.14f}, {0.1f, 0.28f}, Color::white()));
        art.Add(Layer(ShapeKind::Ellipse, {x, base + 0.36f}, {0.1f, 0.18f}, Palette::UI_ORANGE));
    }
    for (float x : {-0.35f, 0.35f})
        art.Add(Poly({{x - 0.07f, -0.75f}, {x + 0.07f, -0.75f}, {x, -0.95f}}, Palette::GEM_LIGHT));
    return art;
}

ShapeArt LightLantern() {
    ShapeArt art = Sized(LIGHT);
    Cord(art, -0.05f);
    Glow(art, {0.0f, -0.6f});
    const Color paper = Color::Hex(0xF4A259);
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, -0.6f}, {1.2f, 1.1f}, paper));
    // Ribs away from the middle are shorter, 1.2 - 0.3 * 1.2 = 0.84 against 1.2, so they stay
    // within the round paper.
    for (float k : {-0.3f, 0.0f, 0.3f})
        art.Add(Layer(ShapeKind::Ellipse, {0.0f, -0.6f + k}, {1.2f - std::abs(k) * 1.2f, 0.05f}, Shade(paper, 0.2f)));
    // The two caps sit on the paper's upper and lower ends, at -0.05 and -1.15, and this one also
    // covers the point where the cord stops.
    art.Add(Layer(ShapeKind::Rect, {0.0f, -0.03f}, {0.4f, 0.1f}, Palette::STICKMAN));
    art.Add(Layer(ShapeKind::Rect, {0.0f, -1.17f}, {0.4f, 0.1f}, Palette::STICKMAN));
    return art;
}


// --------------------------------------------------------------- the decor panel and the prize chest
ShapeArt Tile(Color face, Color edge) {
    ShapeArt art = Sized({2.2f, 2.8f});
    art.Add(Shadow(ShapeKind::RoundedRect, {0.03f, -0.06f}, {2.2f, 2.8f}, 0.3f));
    art.Add(Layer(ShapeKind::RoundedRect, {}, {2.2f, 2.8f}, edge, 0.3f));
    // The face is 0.08 smaller on each side, and its corner radius shrinks with it, so the
    // coloured edge has an even width all round.
    art.Add(Layer(ShapeKind::RoundedRect, {}, {2.04f, 2.64f}, face, 0.24f));
    return art;
}

ShapeArt DecorTile() { return Tile(Color::Hex(0xFFF8EC), Palette::UI_PANEL_EDGE); }
// Differs from the plain tile only in colour, so switching between the two on selection moves
// nothing.
ShapeArt DecorTileChosen() { return Tile(Color::Hex(0xFFF3C4), Palette::GOLD); }

// The prize chest in two parts, so its lid can open: the body's top edge is at
// the middle of its box, the lid's hinge at the bottom of its own.
ShapeArt ChestBody() {
    ShapeArt art = Sized({4.0f, 2.6f});
    art.Add(Shadow(ShapeKind::Ellipse, {0.0f, -1.2f}, {4.2f, 0.4f}));
    // The wood spans y from -1.2 to 1.0 in a box from -1.3 to 1.3; use these numbers when placing
    // the lid against it.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, -0.1f}, {4.0f, 2.2f}, Palette::CHEST_DARK, 0.25f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, -0.12f}, {3.7f, 1.9f}, Palette::CHEST, 0.18f));
    // ChestLid uses the same band positions and widths, so the bands run on from body to lid while
    // both share a centre line. Change them together.
    for (float x : {-1.25f, 1.25f}) {
        art.Add(Layer(ShapeKind::Rect, {x, -0.1f}, {0.38f, 2.2f}, Palette::GOLD_DARK));
        art.Add(Layer(ShapeKind::Rect, {x, -0.1f}, {0.24f, 2.2f}, Palette::GOLD));
    }
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.55f}, {0.8f, 0.9f}, Palette::GOLD_DARK, 0.15f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.57f}, {0.62f, 0.72f}, Palette::GOLD, 0.12f));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, 0.65f}, {0.2f, 0.2f}, Palette::CHEST_DARK));
    art.Add(Poly({{-0.07f, 0.65f}, {0.07f, 0.65f}, {0.05f, 0.35f}, {-0.05f, 0.35f}}, Palette::CHEST_DARK));
    return art;
}

ShapeArt ChestLid() {
    ShapeArt art = Sized({4.2f, 1.6f});
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.0f}, {4.2f, 1.4f}, Palette::CHEST_DARK, 0.6f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.02f}, {3.9f, 1.15f}, Color::Lerp(Palette::CHEST, Color::white(), 0.12f), 0.5f));
    for (float x : {-1.25f, 1.25f}) {
        art.Add(Layer(ShapeKind::Rect, {x, 0.0f}, {0.38f, 1.4f}, Palette::GOLD_DARK));
        art.Add(Layer(ShapeKind::Rect, {x, 0.0f}, {0.24f, 1.4f}, Palette::GOLD));
    }
    art.Add(Fixed(Layer(ShapeKind::Capsule, {-0.6f, 0.35f}, {1.2f, 0.14f}, GLINT)));
    return art;
}

// The path is held as a bare pointer, so it must point to text that lives as long as the program,
// such as a literal. The builder is a plain function and can't carry any state.
struct Entry {
    const char* path;
    ShapeArt (*make)();
};

// Built on the first call and never changed afterwards, so the references and pointers that the
// lookups below take from it stay valid.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {RoomArt::WALL_DEFAULT, &WallPlain}, {"Room/WallPaint", &WallPaint},
        {"Room/WallStripes", &WallStripes},  {"Room/WallBrick", &WallBrick},
        {RoomArt::FLOOR_DEFAULT, &FloorPlain}, {"Room/FloorWood", &FloorWood},
        {"Room/FloorTiles", &FloorTiles},    {"Room/FloorStone", &FloorStone},
        {"Room/CurtainRed", &CurtainRed},    {"Room/CurtainBlue", &CurtainBlue},
        {"Room/CurtainBlinds", &CurtainBlinds}, {"Room/CarpetRound", &CarpetRound},
        {"Room/CarpetStriped", &CarpetStriped}, {"Room/CarpetPersian", &CarpetPersian},
        {"Room/SofaRed", &SofaRed},          {"Room/SofaTeal", &SofaTeal},
        {"Room/SofaArmchair", &SofaArmchair}, {"Room/TableWood", &TableWood},
        {"Room/TableRound", &TableRound},    {"Room/TableDesk", &TableDesk},
        {"Room/LightPendant", &LightPendant}, {"Room/LightChandelier", &LightChandelier},
        {"Room/LightLantern", &LightLantern},
        {"Panel/DecorTile", &DecorTile}, {"Panel/DecorTileChosen", &DecorTileChosen},
        {"Prize/ChestBody", &ChestBody}, {"Prize/ChestLid", &ChestLid},
    };
    return entries;
}

}  // namespace

bool RoomArt::Has(const std::string& path) {
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. A path without PREFIX is turned down even if the table holds it, although Make would
    // still build it.
    if (path.rfind(PREFIX, 0) != 0) return false;
    const auto& e = Entries();
    return std::any_of(e.begin(), e.end(), [&](const Entry& entry) { return path == entry.path; });
}

const std::vector<std::string>& RoomArt::Paths() {
    // Filled once, in table order, on the first call; later calls return the same list. It takes
    // in the whole table, without the prefix test that Has applies.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.emplace_back(e.path);
        return out;
    }();
    return paths;
}

ShapeArt RoomArt::Make(const std::string& path) {
    for (const Entry& e : Entries()) {
        if (path == e.path) return e.make();
    }
    // An unknown path gives an empty art rather than an error, so callers that need to tell the
    // difference have to check the path first. A known one is built afresh on each call.
    return {};
}

void RoomArt::Register() {
    // Passes on the builder functions, not finished art, for the panel and chest entries as well
    // as the room's.
    for (const Entry& e : Entries()) ShapeLibrary::Register(e.path, e.make);
}

}  // namespace pw
