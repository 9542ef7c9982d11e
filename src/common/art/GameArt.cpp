/*
 * Builds the game's pieces as stacks of flat shape layers and registers each builder under a
 * sprite path. A builder sets the art's size and adds layers from back to front, typically a
 * shadow, a dark full-size shape, a smaller lighter one that leaves the dark showing as an edge,
 * and then the details, so the order of the Add calls is part of the picture. Layers painted by
 * load carry a second colour for a strained bar. Register hands over the functions rather than
 * finished art and then goes on to the room art, so one call covers both.
 */
#include "common/art/GameArt.h"

#include "common/art/Palette.h"
#include "common/art/RoomArt.h"
#include "engine/render/ShapeBuilders.h"
#include "engine/render/ShapeLibrary.h"

namespace pw {

using namespace engine;
using namespace engine::shapes;

ShapeArt GameArt::Plank() {
    ShapeArt art;
    art.size = {1.0f, 0.2f};
    art.Add(Shadow(ShapeKind::RoundedRect, {0.015f, -0.035f}, {1.0f, 0.2f}, 0.08f));
    art.Add(LoadLayer(ShapeKind::RoundedRect, {}, {1.0f, 0.2f}, Palette::WOOD_DARK, Palette::ALARM_DARK, 0.08f));
    // The face is 0.155 high and raised by 0.004, so the dark edge shows 0.0185 above it and
    // 0.0265 below, which reads as thickness.
    art.Add(LoadLayer(ShapeKind::RoundedRect, {0.0f, 0.004f}, {0.955f, 0.155f}, Palette::WOOD, Palette::ALARM, 0.06f));
    art.Add(LoadLayer(ShapeKind::RoundedRect, {0.0f, 0.046f}, {0.9f, 0.038f}, Palette::WOOD_LIGHT,
                      Palette::ALARM_LIGHT, 0.019f));
    ShapeLayer g1 = Line({{-0.33f, -0.022f}, {0.02f, -0.022f}}, 0.016f, Palette::WOOD_GRAIN);
    // Set before g2 is copied from g1, so both grain lines fade to the same alarm colour and
    // differ only in their points.
    g1.paint = Paint::Load;
    g1.loadColor = Palette::ALARM_DARK.WithAlpha(0.6f);
    ShapeLayer g2 = g1;
    g2.points = {{0.1f, 0.004f}, {0.3f, 0.004f}};
    art.Add(g1).Add(g2);
    // The holes reach 0.42 + 0.0375 = 0.4575 from the centre, just inside the face's half length
    // of 0.4775. Kept holds them round when the plank is stretched.
    for (float x : {-0.42f, 0.42f}) {
        ShapeLayer hole = LoadLayer(ShapeKind::Ellipse, {x, 0.0f}, {0.075f, 0.075f}, Palette::WOOD_DARK,
                                    Palette::ALARM_DARK);
        art.Add(Kept(hole));
    }
    return art;
}

namespace {

// A layer that turns from `color` to `alarm` with the bar's load.
ShapeLayer Loaded(ShapeLayer layer, Color alarm) {
    // The layer is the function's own copy, so the caller's one is unchanged. Lines come through
    // here because Line takes a single colour.
    layer.paint = Paint::Load;
    layer.loadColor = alarm;
    return layer;
}

}  // namespace

ShapeArt GameArt::RoadPlank() {
    ShapeArt art;
    art.size = {1.0f, 0.2f};
    art.Add(Shadow(ShapeKind::RoundedRect, {0.015f, -0.035f}, {1.0f, 0.2f}, 0.07f));
    // The dark rails are the plank's outer edge; the deck lies between them.
    art.Add(LoadLayer(ShapeKind::RoundedRect, {}, {1.0f, 0.2f}, Palette::DECK_RAIL, Palette::ALARM_DARK, 0.07f));
    // A 0.12 deck on a 0.2 plank leaves a rail of 0.04 on each long side. Rails, slats and deck
    // turn to three different alarm shades, so the road pattern can still be read under full load.
    art.Add(LoadLayer(ShapeKind::RoundedRect, {0.0f, 0.0f}, {0.95f, 0.12f}, Palette::DECK, Palette::ALARM_LIGHT, 0.03f));
    // Tread slats across the deck, kept thin however long the plank is drawn.
    for (float x : {-0.3f, -0.18f, -0.06f, 0.06f, 0.18f, 0.3f}) {
        // Slats end at 0.045 from the middle, short of the deck's half height of 0.06, so they
        // don't touch the rails.
        ShapeLayer slat = Loaded(Line({{x, -0.045f}, {x, 0.045f}}, 0.022f, Palette::DECK_TREAD), Palette::ALARM);
        art.Add(Kept(slat));
    }
    for (float x : {-0.42f, 0.42f}) {
        art.Add(Kept(LoadLayer(ShapeKind::Ellipse, {x, 0.0f}, {0.075f, 0.075f}, Palette::DECK_RAIL,
                               Palette::ALARM_DARK)));
    }
    return art;
}

ShapeArt GameArt::Beam() {
    ShapeArt art;
    art.size = {1.0f, 0.2f};
    art.Add(Shadow(ShapeKind::RoundedRect, {0.015f, -0.03f}, {1.0f, 0.2f}, 0.09f));
    art.Add(LoadLayer(ShapeKind::RoundedRect, {}, {1.0f, 0.2f}, Palette::BEAM_DARK, Palette::ALARM_DARK, 0.09f));
    art.Add(LoadLayer(ShapeKind::RoundedRect, {}, {0.94f, 0.13f}, Palette::BEAM, Palette::ALARM, 0.06f));
    // The groove's points stop at 0.4, where the end dots begin (0.43 - 0.03). Its alarm colour is
    // the lightest of the three, so it stays the pale line on a strained beam.
    art.Add(Loaded(Line({{-0.4f, 0.0f}, {0.4f, 0.0f}}, 0.035f, Palette::BEAM_GROOVE), Palette::ALARM_LIGHT));
    for (float x : {-0.43f, 0.43f}) {
        art.Add(Kept(LoadLayer(ShapeKind::Ellipse, {x, 0.0f}, {0.06f, 0.06f}, Palette::BEAM_DARK, Palette::ALARM_DARK)));
    }
    return art;
}

Color GameArt::PortalColor(int pair, bool light) {
    // Both arrays are indexed by the wrapped pair number, so a larger PORTAL_PAIRS needs a new
    // colour in each of them.
    static const Color rims[PORTAL_PAIRS] = {Palette::PORTAL_A, Palette::PORTAL_B, Palette::PORTAL_C};
    static const Color lights[PORTAL_PAIRS] = {Palette::PORTAL_A_LIGHT, Palette::PORTAL_B_LIGHT,
                                               Palette::PORTAL_C_LIGHT};
    // In C++ the remainder keeps the sign of the left side, hence the second step: pair -1 gives
    // -1, then 2, and pair 4 gives 1. The index therefore stays within 0 to 2.
    const int p = ((pair % PORTAL_PAIRS) + PORTAL_PAIRS) % PORTAL_PAIRS;
    return light ? lights[p] : rims[p];
}

ShapeArt GameArt::Portal(int pair, bool exit) {
    // Wrapped here as well as in PortalColor because p also sets the number of dots: pair 4 is
    // drawn as pair 1, with two dots.
    const int p = ((pair % PORTAL_PAIRS) + PORTAL_PAIRS) % PORTAL_PAIRS;
    const Color rim = PortalColor(p, false), light = PortalColor(p, true);
    ShapeArt art;
    art.size = {0.56f, 0.8f};
    // A soft halo, the rim, and the deep (entry) or lit (exit) centre.
    ShapeLayer halo = Fixed(Layer(ShapeKind::Ellipse, {0.0f, 0.02f}, {0.56f, 0.8f}, light.WithAlpha(0.55f)));
    halo.feather = 0.07f;
    art.Add(halo);
    // Mixed 35% towards the depth colour so the brighter swirl ring added later stands out against
    // it.
    ShapeLayer outer = Layer(ShapeKind::Ring, {}, {0.46f, 0.7f}, Color::Lerp(rim, Palette::PORTAL_DEPTH, 0.35f));
    outer.thickness = 0.1f;
    art.Add(Fixed(outer));
    art.Add(Fixed(Layer(ShapeKind::Ellipse, {}, {0.32f, 0.54f}, exit ? light : Palette::PORTAL_DEPTH)));
    ShapeLayer swirl = Layer(ShapeKind::Ring, {}, {0.4f, 0.63f}, rim);
    swirl.thickness = 0.06f;
    art.Add(Fixed(swirl));
    ShapeLayer inner = Layer(ShapeKind::Ring, {}, {0.22f, 0.38f}, exit ? rim : Color::Lerp(rim, light, 0.4f));
    inner.thickness = 0.03f;
    art.Add(Fixed(inner));
    // The pair's number in dots, stacked down the middle.
    const Color dot = exit ? Palette::PORTAL_DEPTH : Color::white();
    // Runs up to and including p, which gives p + 1 dots. Subtracting half of p centres the stack:
    // pair 2 puts dots at -0.09, 0 and 0.09, and pair 0 has one at 0. The dot colour is the
    // opposite of the centre's, dark on a lit exit and white on a dark entry.
    for (int i = 0; i <= p; ++i) {
        const float y = (static_cast<float>(i) - static_cast<float>(p) * 0.5f) * 0.09f;
        art.Add(Fixed(Layer(ShapeKind::Ellipse, {0.0f, y}, {0.06f, 0.06f}, dot)));
    }
    return art;
}

std::string GameArt::PortalPath(int pair, bool exit) {
    // Wraps in the same way as Portal, so a path always names one of the registered sprites: pair
    // 4 as an exit gives "Shapes/Portal1Out".
    const int p = ((pair % PORTAL_PAIRS) + PORTAL_PAIRS) % PORTAL_PAIRS;
    return "Shapes/Portal" + std::to_string(p) + (exit ? "Out" : "In");
}

ShapeArt GameArt::Pin() {
    ShapeArt art;
    art.size = {0.26f, 0.26f};
    art.Add(Kept(Shadow(ShapeKind::Ellipse, {0.012f, -0.025f}, {0.26f, 0.26f})));
    art.Add(Layer(ShapeKind::Ellipse, {}, {0.26f, 0.26f}, Palette::METAL_DARK));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, 0.004f}, {0.19f, 0.19f}, Palette::METAL));
    art.Add(Fixed(Layer(ShapeKind::Ellipse, {-0.03f, 0.04f}, {0.07f, 0.05f}, GLINT)));
    art.Add(Layer(ShapeKind::Ellipse, {}, {0.06f, 0.06f}, Palette::METAL_DARK));
    return art;
}

namespace {

// The round balloon and its knot, `lift` above the art's origin; its knot's
// lowest point is GameArt::BALLOON_KNOT_DROP below the round part's centre.
void AddBalloon(ShapeArt& art, float lift) {
    // The round part ends 0.34 below its centre and the knot's tip rises to 0.32 below, so the two
    // overlap by 0.02 and no gap shows.
    const float knot = -GameArt::BALLOON_KNOT_DROP + lift;
    art.Add(Shadow(ShapeKind::Ellipse, {0.02f, lift - 0.03f}, {0.58f, 0.68f}));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, lift}, {0.58f, 0.68f}, Palette::BALLOON_DARK));
    art.Add(Layer(ShapeKind::Ellipse, {-0.01f, lift + 0.01f}, {0.52f, 0.62f}, Palette::BALLOON));
    ShapeLayer glint = Fixed(Layer(ShapeKind::Ellipse, {-0.11f, lift + 0.13f}, {0.09f, 0.19f}, GLINT));
    glint.rotation = -25.0f;
    art.Add(glint);
    art.Add(Poly({{-0.055f, knot}, {0.055f, knot}, {0.0f, knot + 0.05f}}, Palette::BALLOON_DARK));
}

}  // namespace

ShapeArt GameArt::Balloon() {
    ShapeArt art;
    art.size = {0.6f, 0.9f};
    ShapeLayer string = Line({{0.0f, -0.2f}, {0.03f, -0.28f}, {-0.02f, -0.36f}, {0.01f, -0.45f}}, 0.018f,
                             Palette::METAL_DARK);
    // Added before the balloon, which hides the string's upper end: the string starts at -0.2,
    // while the knot's base is at 0.12 - 0.37 = -0.25. It ends at -0.45, the bottom of the box.
    art.Add(Fixed(string));
    AddBalloon(art, 0.12f);
    return art;
}

ShapeArt GameArt::BalloonBody() {
    ShapeArt art;
    // Twice the drop puts the box's bottom edge exactly at the knot while its centre stays on the
    // round part. Changing the lift below from 0 would break both.
    art.size = {0.6f, 2.0f * BALLOON_KNOT_DROP};
    AddBalloon(art, 0.0f);
    return art;
}

ShapeArt GameArt::Gem() {
    ShapeArt art;
    art.size = {0.5f, 0.44f};
    // One outline serves the shadow, the fill and the edge, so reshaping the gem here keeps those
    // three together; the facets below repeat its corner points and must be moved by hand.
    std::vector<Vector2> outline{{-0.14f, 0.2f}, {0.14f, 0.2f}, {0.25f, 0.07f}, {0.0f, -0.22f}, {-0.25f, 0.07f}};
    ShapeLayer shadow = Poly(outline, Palette::SHADOW);
    shadow.center = {0.015f, -0.03f};
    shadow.paint = Paint::Fixed;
    shadow.feather = 0.04f;
    art.Add(shadow);
    art.Add(Poly(outline, Palette::GEM));
    art.Add(Poly({{-0.14f, 0.2f}, {0.14f, 0.2f}, {0.09f, 0.07f}, {-0.09f, 0.07f}}, Palette::GEM_LIGHT));
    art.Add(Poly({{-0.25f, 0.07f}, {-0.09f, 0.07f}, {0.0f, -0.22f}}, Palette::GEM_DARK));
    art.Add(Poly({{0.09f, 0.07f}, {0.25f, 0.07f}, {0.0f, -0.22f}}, Color::Lerp(Palette::GEM, Palette::GEM_LIGHT, 0.35f)));
    // Added after the facets so that it covers their outer rims; the middle facet is simply the
    // base fill left uncovered.
    ShapeLayer edge;
    edge.kind = ShapeKind::Outline;
    edge.points = outline;
    edge.thickness = 0.02f;
    edge.color = Palette::GEM_DARK;
    art.Add(edge);
    art.Add(Fixed(Layer(ShapeKind::Ellipse, {-0.08f, 0.15f}, {0.05f, 0.05f}, Color(1, 1, 1, 0.8f))));
    return art;
}

ShapeArt GameArt::Key() {
    ShapeArt art;
    art.size = {0.72f, 0.32f};
    ShapeLayer ringDark = Layer(ShapeKind::Ring, {-0.2f, 0.0f}, {0.3f, 0.3f}, Palette::GOLD_DARK);
    ringDark.thickness = 0.11f;
    ShapeLayer ring = Layer(ShapeKind::Ring, {-0.2f, 0.0f}, {0.28f, 0.28f}, Palette::GOLD);
    ring.thickness = 0.07f;
    art.Add(Kept(Shadow(ShapeKind::RoundedRect, {0.06f, -0.03f}, {0.66f, 0.12f}, 0.05f)));
    art.Add(ringDark);
    art.Add(Layer(ShapeKind::RoundedRect, {0.12f, 0.0f}, {0.46f, 0.1f}, Palette::GOLD_DARK, 0.04f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.26f, -0.07f}, {0.07f, 0.12f}, Palette::GOLD_DARK, 0.02f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.16f, -0.06f}, {0.06f, 0.1f}, Palette::GOLD_DARK, 0.02f));
    // The gold ring waits until the dark parts are down. The dark shaft starts at 0.12 - 0.23 =
    // -0.11, inside the ring's right side, and would cut across the gold if it were added later.
    art.Add(ring);
    art.Add(Layer(ShapeKind::RoundedRect, {0.12f, 0.0f}, {0.43f, 0.065f}, Palette::GOLD, 0.03f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.26f, -0.065f}, {0.04f, 0.09f}, Palette::GOLD, 0.015f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.16f, -0.055f}, {0.035f, 0.07f}, Palette::GOLD, 0.015f));
    art.Add(Fixed(Layer(ShapeKind::Ellipse, {-0.26f, 0.07f}, {0.05f, 0.035f}, GLINT)));
    return art;
}

ShapeArt GameArt::Chest() {
    ShapeArt art;
    art.size = {0.8f, 0.66f};
    art.Add(Shadow(ShapeKind::RoundedRect, {0.02f, -0.2f}, {0.8f, 0.3f}, 0.06f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, -0.1f}, {0.8f, 0.46f}, Palette::CHEST_DARK, 0.06f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, -0.105f}, {0.73f, 0.39f}, Palette::CHEST, 0.04f));
    // The lid's lower edge is at 0.18 - 0.13 = 0.05 and the body's top at 0.13, so the lid
    // overlaps the body and hides its rounded upper corners.
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.18f}, {0.82f, 0.26f}, Palette::CHEST_DARK, 0.1f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.185f}, {0.75f, 0.19f}, Color::Lerp(Palette::CHEST, Color::white(), 0.12f), 0.08f));
    // The bands run from -0.27 to 0.33, over body and lid alike, so they must come after both.
    for (float x : {-0.24f, 0.24f}) {
        art.Add(Layer(ShapeKind::Rect, {x, 0.03f}, {0.07f, 0.6f}, Palette::GOLD_DARK));
        art.Add(Layer(ShapeKind::Rect, {x, 0.03f}, {0.04f, 0.6f}, Palette::GOLD));
    }
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.04f}, {0.16f, 0.18f}, Palette::GOLD_DARK, 0.03f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.045f}, {0.12f, 0.14f}, Palette::GOLD, 0.025f));
    art.Add(Layer(ShapeKind::Ellipse, {0.0f, 0.06f}, {0.04f, 0.04f}, Palette::CHEST_DARK));
    art.Add(Poly({{-0.015f, 0.06f}, {0.015f, 0.06f}, {0.01f, 0.0f}, {-0.01f, 0.0f}}, Palette::CHEST_DARK));
    return art;
}

ShapeArt GameArt::Weight() {
    ShapeArt art;
    art.size = {0.5f, 0.5f};
    std::vector<Vector2> body{{-0.16f, 0.12f}, {0.16f, 0.12f}, {0.25f, -0.25f}, {-0.25f, -0.25f}};
    ShapeLayer shadow = Poly(body, Palette::SHADOW);
    shadow.center = {0.015f, -0.03f};
    shadow.paint = Paint::Fixed;
    shadow.feather = 0.04f;
    art.Add(shadow);
    ShapeLayer handle = Layer(ShapeKind::Ring, {0.0f, 0.16f}, {0.2f, 0.18f}, Palette::METAL_DARK);
    handle.thickness = 0.05f;
    // Goes in before the body, which covers the ring below y = 0.12 and leaves only an arch
    // standing out of the top.
    art.Add(handle);
    art.Add(Poly(body, Palette::METAL_DARK));
    art.Add(Poly({{-0.135f, 0.095f}, {0.135f, 0.095f}, {0.215f, -0.225f}, {-0.215f, -0.225f}}, Palette::METAL));
    art.Add(Fixed(Layer(ShapeKind::RoundedRect, {-0.07f, 0.04f}, {0.12f, 0.03f}, GLINT, 0.015f)));
    return art;
}

ShapeArt GameArt::Highlight() {
    ShapeArt art;
    art.size = {1.0f, 0.2f};
    ShapeLayer glow = Layer(ShapeKind::RoundedRect, {}, {1.06f, 0.26f}, Color(1, 1, 1, 0.35f), 0.13f);
    // Both layers use the highlight paint, so the white here only carries strength: a faint wide
    // glow at 0.35 and a firmer core at 0.6.
    glow.paint = Paint::Highlight;
    glow.feather = 0.08f;
    ShapeLayer core = Layer(ShapeKind::RoundedRect, {}, {0.96f, 0.16f}, Color(1, 1, 1, 0.6f), 0.08f);
    core.paint = Paint::Highlight;
    art.Add(glow).Add(core);
    return art;
}

void GameArt::Register() {
    static const struct {
        const char* path;
        ShapeArt (*make)();
    } entries[] = {
        {"Shapes/Plank", &Plank},   {"Shapes/Pin", &Pin},       {"Shapes/Balloon", &Balloon},
        {"Shapes/BalloonBody", &BalloonBody},                   {"Shapes/Gem", &Gem},
        {"Shapes/Key", &Key},       {"Shapes/Chest", &Chest},   {"Shapes/Weight", &Weight},
        {"Shapes/Highlight", &Highlight},
    };
    for (const auto& e : entries) ShapeLibrary::Register(e.path, e.make);
    ShapeLibrary::Register("Shapes/RoadPlank", &RoadPlank);
    ShapeLibrary::Register("Shapes/Beam", &Beam);
    // The registry takes functions without arguments, so each pair and end gets its own
    // captureless lambda. The position must agree with the arguments: portals[1][1] is Portal(1,
    // true) and goes under PortalPath(1, true). A row left out would be a null pointer.
    static ShapeArt (*const portals[PORTAL_PAIRS][2])() = {
        {[] { return Portal(0, false); }, [] { return Portal(0, true); }},
        {[] { return Portal(1, false); }, [] { return Portal(1, true); }},
        {[] { return Portal(2, false); }, [] { return Portal(2, true); }},
    };
    for (int p = 0; p < PORTAL_PAIRS; ++p) {
        for (int exit = 0; exit < 2; ++exit) ShapeLibrary::Register(PortalPath(p, exit != 0), portals[p][exit]);
    }
    RoomArt::Register();
}

}  // namespace pw
