#pragma once
// Small builders for the layers of shape art, shared by the engine's plain shapes
// and a game's own art so both read the same way: a filled shape, a shape painted
// by "_Load", a soft shadow, a polygon, a stroked line, and the two modifiers
// (Fixed: not tinted by the renderer; Kept: keeps its size when the art is stretched).
#include <vector>

#include "engine/render/DefaultColors.h"
#include "engine/render/ShapeArt.h"

namespace engine::shapes {

inline ShapeLayer Layer(ShapeKind kind, Vector2 center, Vector2 size, Color color, float corner = 0.0f) {
    return ShapeLayer::Shape(kind, center, size, color, corner);
}

// Goes from `wood` at rest to `alarm` at full load.
inline ShapeLayer LoadLayer(ShapeKind kind, Vector2 center, Vector2 size, Color wood, Color alarm, float corner = 0.0f) {
    ShapeLayer l = Layer(kind, center, size, wood, corner);
    l.paint = Paint::Load;
    l.loadColor = alarm;
    return l;
}

inline ShapeLayer Shadow(ShapeKind kind, Vector2 center, Vector2 size, float corner = 0.0f) {
    ShapeLayer l = Layer(kind, center, size, DefaultColors::SHADOW, corner);
    l.paint = Paint::Fixed;
    l.feather = 0.05f;
    return l;
}

inline ShapeLayer Poly(std::vector<Vector2> pts, Color color) {
    return ShapeLayer::PointsOf(ShapeKind::Polygon, std::move(pts), color);
}

inline ShapeLayer Line(std::vector<Vector2> pts, float width, Color color) {
    return ShapeLayer::PointsOf(ShapeKind::Line, std::move(pts), color, width);
}

inline ShapeLayer Fixed(ShapeLayer l) {
    l.paint = Paint::Fixed;
    return l;
}

inline ShapeLayer Kept(ShapeLayer l) {
    l.stretch = false;
    return l;
}

// The white gleam on shiny art.
inline constexpr Color GLINT = Color(1.0f, 1.0f, 1.0f, 0.55f);

}  // namespace engine::shapes
