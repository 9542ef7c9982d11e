/*
 * Draws each piece kind's tray picture as shape layers and registers it as a sprite under the
 * kind's icon path. Art picks the drawing by kind: bars, balloons, weights and pins are assembled
 * by Place from the shapes in GameArt, while a portal is drawn here layer by layer. Place fixes
 * every layer at its final size and angle, so the finished picture no longer depends on
 * stretching.
 */
#include "puzzle/tray/TrayIcons.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "common/art/Palette.h"
#include "common/art/GameArt.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "puzzle/PieceCatalogue.h"

namespace pw {

using engine::Color;
using engine::ShapeArt;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

namespace {

constexpr Color ROAD_FACE = Color::Hex(0xFFE3B3);
constexpr Color SUPPORT_FACE = Color::Hex(0xDCE8F4);
constexpr Color JOINT_FACE = Color::Hex(0xF1EAF7);

// Turns counterclockwise about the origin: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 p, float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Copies `source` into `into` as a renderer would draw it stretched to `size`
// (corners, and layers that keep their size, unstretched), then turned by
// `degrees` and moved to `at`.
void Place(ShapeArt& into, const ShapeArt& source, Vector2 size, float degrees, Vector2 at) {
    // A source with no width or height keeps a factor of 1 on that side, which avoids dividing by
    // zero.
    Vector2 k{source.size.x != 0.0f ? size.x / source.size.x : 1.0f,
              source.size.y != 0.0f ? size.y / source.size.y : 1.0f};
    // The layer is taken by value, because it is changed below and the source art must stay as it
    // is.
    for (ShapeLayer layer : source.layers) {
        // Centres move even for layers that keep their size, so a corner stays at its corner when
        // the plank gets longer.
        Vector2 center{layer.center.x * k.x, layer.center.y * k.y};
        if (layer.stretch) {
            layer.size = {layer.size.x * k.x, layer.size.y * k.y};
            for (Vector2& p : layer.points) p = {p.x * k.x, p.y * k.y};
        }
        // The picture is drawn at one scale, so nothing of it stretches again.
        layer.stretch = false;
        layer.center = Rotate(center, degrees) + at;
        // The layer's points are scaled but not turned; this angle turns them when the layer is
        // drawn.
        layer.rotation += degrees;
        into.Add(layer);
    }
}

ShapeArt BarArt(const PieceKind& kind) {
    ShapeArt art;
    art.size = {TrayIcons::BAR_BOX, TrayIcons::BAR_BOX};
    Vector2 along = kind.endHinge - kind.startHinge;
    // The picture is centred on the midpoint between the hinges. For a road from (0, 0) to (1, 0)
    // the plank is 1.1 by 0.2 at 0 degrees, with pins at -0.5 and 0.5.
    Vector2 middle = (kind.startHinge + kind.endHinge) * 0.5f;
    float degrees = std::atan2(along.y, along.x) * engine::Mathf::Rad2Deg;
    // The same plank the board draws: hinge to hinge and a little over, road
    // thicker than support.
    Vector2 plank{along.magnitude() + 0.1f, kind.isRoad ? 0.2f : 0.14f};
    Place(art, kind.isRoad ? GameArt::RoadPlank() : GameArt::Beam(), plank, degrees, {});
    ShapeArt pin = GameArt::Pin();
    for (Vector2 hinge : {kind.startHinge, kind.endHinge}) Place(art, pin, pin.size, 0.0f, hinge - middle);
    return art;
}

ShapeArt JointArt(const ShapeArt& shape, float margin) {
    ShapeArt art;
    // The margin is the total for both sides, so 0.04 leaves 0.02 at each edge.
    art.size = {shape.size.x + margin, shape.size.y + margin};
    Place(art, shape, shape.size, 0.0f, {});
    return art;
}

// A portal: a glowing ring round a deep centre, in the colours of an entry.
ShapeArt PortalArt() {
    ShapeArt art;
    art.size = {0.62f, 0.62f};
    ShapeLayer glow;
    glow.kind = ShapeKind::Ellipse;
    glow.size = {0.6f, 0.6f};
    glow.color = Palette::GEM_LIGHT.WithAlpha(0.7f);
    glow.feather = 0.08f;
    art.Add(glow);
    // Layers go in from back to front. This one starts as a copy of the glow, so its feather must
    // be set back to 0 or its edge would blur too.
    ShapeLayer core = glow;
    core.size = {0.46f, 0.46f};
    core.color = Palette::UI_BLUE_DARK;
    core.feather = 0.0f;
    art.Add(core);
    ShapeLayer ring;
    ring.kind = ShapeKind::Ring;
    // Slightly wider than the core's 0.46, so the ring covers the core's edge.
    ring.size = {0.48f, 0.48f};
    ring.thickness = 0.07f;
    ring.color = Palette::GEM;
    art.Add(ring);
    ShapeLayer inner = ring;
    inner.size = {0.26f, 0.26f};
    inner.thickness = 0.04f;
    inner.color = Palette::GEM_LIGHT;
    art.Add(inner);
    return art;
}

}  // namespace

std::string TrayIcons::PathFor(const PieceKind& kind) { return kind.icon.empty() ? "Icons/" + kind.id : kind.icon; }

void TrayIcons::Register(const PieceCatalogue& catalogue) {
    for (const PieceKind& kind : catalogue.pieces()) {
        engine::Sprite::Register(PathFor(kind), engine::Sprite::FromShape(PathFor(kind), Art(kind)));
    }
}

ShapeArt TrayIcons::Art(const PieceKind& kind) {
    switch (kind.kind) {
        case PieceKind::Kind::Bar: return BarArt(kind);
        case PieceKind::Kind::Balloon: return JointArt(GameArt::Balloon(), 0.04f);
        case PieceKind::Kind::Weight: return JointArt(GameArt::Weight(), 0.06f);
        case PieceKind::Kind::Portal: return PortalArt();
        // Leaves the switch for the pin below, which also serves as the picture for a value no
        // case names.
        case PieceKind::Kind::Joint: break;
    }
    return JointArt(GameArt::Pin(), 0.04f);
}

Color TrayIcons::FaceColor(const PieceKind* kind) {
    // Null is tested first, so an unknown kind gets the neutral face without being read.
    if (!kind || kind->kind != PieceKind::Kind::Bar) return JOINT_FACE;
    return kind->isRoad ? ROAD_FACE : SUPPORT_FACE;
}

}  // namespace pw
