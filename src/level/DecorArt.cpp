/*
 * Draws the decoration pictures from flat shapes in code and serves them as sprites. A drawing
 * function per motif builds a ShapeArt by adding layers from back to front, in metres around the
 * picture's centre, so the order of the Add calls decides what covers what. One table pairs the
 * public names with these functions, and the name check, the sprite lookup and the list of names
 * all read that table. A request finds its entry, runs its function and registers the resulting
 * sprite under the picture's path.
 */
#include "level/DecorArt.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "common/art/Palette.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/Sprite.h"

namespace pw {

namespace {

using engine::Color;
using engine::ShapeArt;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

constexpr Color INK = Color::Hex(0x22262E);
constexpr Color SAIL = Color::Hex(0xFFF8EC);
constexpr Color SAIL_SHADE = Color::Hex(0xE6DCCB);
constexpr Color GULL_GREY = Color::Hex(0x9AA5B1);
constexpr Color BEAK = Color::Hex(0xFF9F1C);
// BuntingArt takes one colour per pennant by index, 0 to 4, so this needs at least as many entries
// as there are pennants.
constexpr Color BUNTING_COLOURS[] = {Palette::ALARM, Palette::GOLD, Palette::UI_BLUE, Palette::UI_GREEN,
                                     Palette::BALLOON};

// A small sailing boat facing right, 1.6 m long: its waterline is at y = -0.55,
// so placed 0.5 below the water's top its keel hides under the surface.
ShapeArt BoatArt(Color hull, Color hullDark) {
    ShapeArt art;
    art.size = {1.6f, 1.9f};
    // Kept in a variable because the same corners are filled first and outlined afterwards.
    std::vector<Vector2> body{{-0.78f, -0.35f}, {0.8f, -0.35f}, {0.55f, -0.7f}, {-0.6f, -0.7f}};
    art.Add(ShapeLayer::Polygon(body, hull));
    // The darker band below the waterline. The hull's right side is at x = 0.657 at that height,
    // so 0.64 stays just inside it and the outline covers the small gap.
    art.Add(ShapeLayer::Polygon({{-0.66f, -0.55f}, {0.64f, -0.55f}, {0.55f, -0.7f}, {-0.6f, -0.7f}}, hullDark));
    art.Add(ShapeLayer::Outline(body, INK, 0.04f));
    // The mast: centred at y = 0.3 and 1.3 long, it runs from the deck at -0.35 up to 0.95.
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.05f, 0.3f}, {0.07f, 1.3f}, INK, 0.03f));
    std::vector<Vector2> mainSail{{0.02f, 0.9f}, {0.62f, -0.22f}, {0.02f, -0.22f}};
    art.Add(ShapeLayer::Polygon(mainSail, SAIL));
    art.Add(ShapeLayer::Polygon({{0.02f, 0.9f}, {0.3f, -0.22f}, {0.02f, -0.22f}}, SAIL_SHADE));
    art.Add(ShapeLayer::Outline(mainSail, INK, 0.035f));
    std::vector<Vector2> jib{{-0.12f, 0.75f}, {-0.12f, -0.22f}, {-0.6f, -0.22f}};
    art.Add(ShapeLayer::Polygon(jib, SAIL));
    art.Add(ShapeLayer::Outline(jib, INK, 0.035f));
    // A pennant at the masthead in the hull's colour, so both boats differ there too.
    art.Add(ShapeLayer::Polygon({{-0.02f, 0.95f}, {-0.02f, 0.8f}, {-0.3f, 0.875f}}, hull));
    // Portholes: 0.1 across around y = -0.46, they lie between the waterline at -0.55 and the deck
    // at -0.35.
    for (float x : {-0.45f, -0.1f, 0.25f})
        art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {x, -0.46f}, {0.1f, 0.1f}, SAIL));
    return art;
}

// A seagull facing right, wings up, 0.6 m across.
ShapeArt SeagullArt() {
    ShapeArt art;
    art.size = {0.6f, 0.45f};
    // The far wing goes in before the body, which covers its root; the near wing is added after
    // the body and lies over it.
    art.Add(ShapeLayer::Line({{-0.26f, 0.16f}, {-0.1f, 0.02f}, {0.02f, 0.06f}}, GULL_GREY, 0.07f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, -0.04f}, {0.36f, 0.18f}, Color::white()));
    art.Add(ShapeLayer::Polygon({{-0.16f, -0.02f}, {-0.3f, 0.03f}, {-0.28f, -0.08f}}, GULL_GREY));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.17f, 0.03f}, {0.15f, 0.14f}, Color::white()));
    art.Add(ShapeLayer::Polygon({{0.23f, 0.04f}, {0.31f, 0.01f}, {0.23f, -0.01f}}, BEAK));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.19f, 0.06f}, {0.035f, 0.035f}, INK));
    art.Add(ShapeLayer::Line({{-0.08f, 0.0f}, {0.06f, 0.2f}, {0.2f, 0.24f}}, GULL_GREY, 0.07f));
    art.Add(ShapeLayer::Line({{-0.02f, -0.12f}, {-0.02f, -0.2f}}, BEAK, 0.025f));
    art.Add(ShapeLayer::Line({{0.04f, -0.12f}, {0.04f, -0.2f}}, BEAK, 0.025f));
    return art;
}

// A wooden sign post pointing right, 1.2 m tall, its foot at y = -0.6.
ShapeArt SignPostArt() {
    ShapeArt art;
    art.size = {1.0f, 1.2f};
    // The dark post is slightly larger than the wooden one laid over it, which leaves a rim 0.025
    // wide at the sides and 0.02 at the ends.
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.05f, -0.05f}, {0.13f, 1.1f}, INK, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.05f, -0.05f}, {0.08f, 1.06f}, Palette::WOOD_DARK, 0.03f));
    // The third corner makes the arrow's point; its y of 0.28 is midway between the board's edges
    // at 0.45 and 0.11.
    std::vector<Vector2> board{{-0.42f, 0.45f}, {0.3f, 0.45f}, {0.46f, 0.28f}, {0.3f, 0.11f}, {-0.42f, 0.11f}};
    art.Add(ShapeLayer::Polygon(board, Palette::WOOD));
    art.Add(ShapeLayer::Outline(board, INK, 0.04f));
    art.Add(ShapeLayer::Line({{-0.3f, 0.33f}, {0.2f, 0.33f}}, Palette::WOOD_DARK, 0.035f));
    art.Add(ShapeLayer::Line({{-0.3f, 0.23f}, {0.08f, 0.23f}}, Palette::WOOD_DARK, 0.035f));
    return art;
}

// A tall white pole, 2.4 m, its foot at y = -1.2, for a flag to run up.
ShapeArt FlagPoleArt() {
    ShapeArt art;
    art.size = {0.3f, 2.4f};
    // The base plate: centred at -1.14 and 0.12 high, its underside is exactly the foot at y =
    // -1.2.
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -1.14f}, {0.3f, 0.12f}, INK, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, 0.0f}, {0.09f, 2.3f}, INK, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, 0.0f}, {0.05f, 2.26f}, Color::white(), 0.02f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 1.17f}, {0.14f, 0.14f}, Palette::GOLD));
    return art;
}

// A banner of cloth, 0.8 by 0.5 m, hoisted at its left edge (x = 0 is the pole).
ShapeArt BannerArt() {
    ShapeArt art;
    art.size = {0.8f, 0.5f};
    // The free edge is cut in to x = 0.7 between two tips at 0.78, which gives the cloth its
    // swallowtail.
    std::vector<Vector2> cloth{{0.02f, 0.24f}, {0.78f, 0.2f}, {0.7f, 0.0f}, {0.78f, -0.22f}, {0.02f, -0.24f}};
    art.Add(ShapeLayer::Polygon(cloth, Palette::UI_GREEN));
    art.Add(
        ShapeLayer::Polygon({{0.02f, 0.24f}, {0.78f, 0.2f}, {0.74f, 0.1f}, {0.02f, 0.12f}}, Palette::UI_GREEN_DARK));
    art.Add(ShapeLayer::Outline(cloth, INK, 0.035f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.36f, 0.0f}, {0.2f, 0.2f}, Palette::GOLD));
    return art;
}

// A string of five pennants, 3 m from end to end, sagging in the middle.
ShapeArt BuntingArt() {
    ShapeArt art;
    art.size = {3.0f, 0.6f};
    // Height of the string at x, a parabola: 0.22 at the ends (x = -1.5 and 1.5) and 0.16 lower,
    // 0.06, in the middle. The string and the pennants both use it, so the pennants stay attached
    // when the sag is changed.
    auto along = [](float x) { return 0.22f - 0.16f * (1.0f - (x * x) / (1.5f * 1.5f)); };
    std::vector<Vector2> line;
    // Thirteen points 0.25 apart run from -1.5 to 1.5 and include x = 0, the lowest point.
    for (int i = 0; i <= 12; ++i) {
        float x = -1.5f + 0.25f * static_cast<float>(i);
        line.push_back({x, along(x)});
    }
    art.Add(ShapeLayer::Line(line, INK, 0.03f));
    for (int i = 0; i < 5; ++i) {
        // Centres at -1.1, -0.55, 0, 0.55 and 1.1; pennants 0.36 wide leave gaps of 0.19 between
        // them.
        float x = -1.1f + 0.55f * static_cast<float>(i);
        float top = along(x);
        art.Add(ShapeLayer::Polygon({{x - 0.18f, top}, {x + 0.18f, top}, {x, top - 0.38f}}, BUNTING_COLOURS[i]));
    }
    return art;
}

// A hot-air balloon with a basket, 1.4 m tall; `a` and `b` are its stripes.
ShapeArt HotAirBalloonArt(Color a, Color b) {
    ShapeArt art;
    art.size = {1.0f, 1.4f};
    // The ropes come first so that the basket and the envelope cover their ends.
    art.Add(ShapeLayer::Line({{-0.22f, -0.2f}, {-0.12f, -0.52f}}, INK, 0.025f));
    art.Add(ShapeLayer::Line({{0.22f, -0.2f}, {0.12f, -0.52f}}, INK, 0.025f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.6f}, {0.26f, 0.18f}, Palette::WOOD_DARK, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::Rect, {0.0f, -0.55f}, {0.26f, 0.04f}, Palette::WOOD));
    art.Add(ShapeLayer::Polygon({{-0.46f, 0.2f}, {0.46f, 0.2f}, {0.2f, -0.24f}, {-0.2f, -0.24f}}, a));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.3f}, {0.96f, 0.9f}, a));
    // The stripes come from ellipses of equal height and shrinking width, 0.96, 0.46 and 0.14,
    // laid over one another: across the middle the colours read a, b, a, b, a. The polygons carry
    // the outer two colours down into the neck.
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.3f}, {0.46f, 0.9f}, b));
    art.Add(ShapeLayer::Polygon({{-0.2f, 0.1f}, {0.2f, 0.1f}, {0.1f, -0.24f}, {-0.1f, -0.24f}}, b));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.3f}, {0.14f, 0.9f}, a));
    // A highlight of white at 35 percent, so the stripes show through it.
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {-0.24f, 0.48f}, {0.12f, 0.2f}, Color(1, 1, 1, 0.35f)));
    return art;
}

// A red and white marker buoy, 0.7 m tall; its waterline is at y = -0.2.
ShapeArt BuoyArt() {
    ShapeArt art;
    art.size = {0.5f, 0.7f};
    // The float is centred on the waterline, so half of it lies below.
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, -0.2f}, {0.5f, 0.3f}, Palette::ALARM));
    art.Add(ShapeLayer::Polygon({{-0.16f, -0.15f}, {0.16f, -0.15f}, {0.06f, 0.26f}, {-0.06f, 0.26f}}, Palette::ALARM));
    // The white band follows the cone's taper: its half widths of 0.13 and 0.1 match the cone's at
    // those two heights.
    art.Add(ShapeLayer::Polygon({{-0.13f, -0.02f}, {0.13f, -0.02f}, {0.1f, 0.1f}, {-0.1f, 0.1f}}, Color::white()));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.3f}, {0.12f, 0.12f}, Palette::GOLD));
    return art;
}

// One table entry. The drawing is held as a function, so nothing is drawn until the picture is
// asked for, and a lambda can fix the colours of a shared motif.
struct Picture {
    std::string name;
    std::function<ShapeArt()> draw;
};

// A new picture needs an entry here and nothing else to be known by name. The order is the one
// Names() reports.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        {"Boat", [] { return BoatArt(Palette::ALARM, Palette::ALARM_DARK); }},
        {"BoatBlue", [] { return BoatArt(Palette::UI_BLUE, Palette::UI_BLUE_DARK); }},
        {"Seagull", SeagullArt},
        {"SignPost", SignPostArt},
        {"FlagPole", FlagPoleArt},
        {"Banner", BannerArt},
        {"Bunting", BuntingArt},
        {"HotAirBalloon", [] { return HotAirBalloonArt(Palette::UI_ORANGE, Palette::GOLD); }},
        {"HotAirBalloonBlue", [] { return HotAirBalloonArt(Palette::UI_BLUE, Color::white()); }},
        {"Buoy", BuoyArt},
    };
    return pictures;
}

// Exact, case-sensitive match. The pointer stays good for the rest of the run, since the table is
// static and never changes.
const Picture* Find(const std::string& name) {
    for (const Picture& p : Pictures()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::string PathOf(const std::string& name) { return "Decor/" + name; }

}  // namespace

bool DecorArt::Has(const std::string& name) { return Find(name) != nullptr; }

std::shared_ptr<engine::Sprite> DecorArt::Get(const std::string& name) {
    const Picture* p = Find(name);
    // An unknown name leaves here, before anything is registered under its path.
    if (!p) return nullptr;
    // Drawn afresh when the cache was cleared since, so a lookup never falls
    // through to a search for a PNG of that name.
    auto sprite = engine::Sprite::FromShape(PathOf(name), p->draw());
    engine::Sprite::Register(PathOf(name), sprite);
    return sprite;
}

const std::vector<std::string>& DecorArt::Names() {
    // Copied from the table once, on the first call; later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Picture& p : Pictures()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace pw
