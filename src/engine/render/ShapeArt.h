#pragma once
// Vector shape art: a picture made of filled layers (rectangles, rounded
// rectangles, ellipses, capsules, polygons, rings, thick lines), drawn back to
// front. Plain built-in shapes are in ShapeLibrary.
//
// Coordinates are the art's own units (world units for world sprites), y up,
// centred on the art's origin. `size` is the art's nominal box.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/ShapeTextureCache.h"

namespace engine {

class MeshBuilder;

// Outline: a closed stroke along `points`; Line: an open one with round ends.
enum class ShapeKind { Rect, RoundedRect, Ellipse, Capsule, Polygon, Ring, Line, Outline };

// How a layer's colour responds to its renderer.
enum class Paint {
    Tint,       // its colour times the renderer's colour
    Fixed,      // its own colour; only the renderer's alpha applies
    Load,       // from its colour to `loadColor` as "_Load" goes from 0 to 1, then tinted
    Highlight,  // "_HighlightColor" when set, else its colour; then tinted
};

struct ShapeLayer {
    ShapeKind kind = ShapeKind::Rect;
    Vector2 center;
    Vector2 size{1.0f, 1.0f};     // box of the shape (Ring: outer box)
    float corner = 0.0f;          // RoundedRect corner radius
    float rotation = 0.0f;        // degrees about its centre
    std::vector<Vector2> points;  // Polygon corners or Line points, relative to center
    float thickness = 0.0f;       // Ring, Line and Outline width
    Color color = Color::white();
    Color loadColor = Color::white();
    Paint paint = Paint::Tint;
    float feather = 0.0f;         // soft edge width in art units; 0 = a one-pixel smooth edge
    bool stretch = true;          // follows a stretched size (false: keeps its size, moves only)

    // The usual layers in one call.
    static ShapeLayer Shape(ShapeKind kind, Vector2 center, Vector2 size, Color color, float corner = 0.0f) {
        ShapeLayer l;
        l.kind = kind;
        l.center = center;
        l.size = size;
        l.color = color;
        l.corner = corner;
        return l;
    }
    static ShapeLayer PointsOf(ShapeKind kind, std::vector<Vector2> points, Color color, float thickness = 0.0f) {
        ShapeLayer l;
        l.kind = kind;
        l.points = std::move(points);
        l.color = color;
        l.thickness = thickness;
        return l;
    }
    static ShapeLayer Polygon(std::vector<Vector2> points, Color color) {
        return PointsOf(ShapeKind::Polygon, std::move(points), color);
    }
    static ShapeLayer Line(std::vector<Vector2> points, Color color, float thickness) {
        return PointsOf(ShapeKind::Line, std::move(points), color, thickness);
    }
    static ShapeLayer Outline(std::vector<Vector2> points, Color color, float thickness) {
        return PointsOf(ShapeKind::Outline, std::move(points), color, thickness);
    }
};

// What a renderer tells the art when it draws it.
struct ArtPaint {
    Color tint = Color::white();
    float load = 0.0f;                 // "_Load"
    std::optional<Color> highlight;    // "_HighlightColor"
    std::optional<Color> loadColor;    // "_LoadColor": replaces the load blend when set
    float level = 0.0f;                // "_Level": 0 visible, 1 dissolved away
};

struct ShapeArt {
    std::vector<ShapeLayer> layers;
    Vector2 size{1.0f, 1.0f};
    // A layer drawn thinner than this on screen (pixels) is left out at that size.
    static constexpr float MIN_DETAIL_PIXELS = 0.5f;
    // Baked art shows "_Load" in this many steps: enough that no step is seen as
    // a jump, few enough that a running bridge needs only so many bakes.
    static constexpr float LOAD_STEPS = 32.0f;

    ShapeArt& Add(ShapeLayer layer) {
        layers.push_back(std::move(layer));
        ClearCaches();
        return *this;
    }
    // Whoever changes a layer in place afterwards calls this.
    void ClearCaches() const {
        meshCache.Clear();
        textureCache.Clear();
    }

    // Draws the art through `toScreen` (art units to pixels). With `drawSize`, the
    // art is stretched to that box while corner radii, outlines and layers marked
    // stretch=false keep their size (a sliced look). Into a mesh that allows it
    // (MeshBuilder::bakeArt), the art goes as one quad from the shape atlas where
    // it can; "_Load" and "_LoadColor" then move in LOAD_STEPS steps.
    void Draw(MeshBuilder& mesh, const Affine2& toScreen, const ArtPaint& paint,
              std::optional<Vector2> drawSize = std::nullopt) const;

    // The layer's colour for a given paint.
    static Color Resolve(const ShapeLayer& layer, const ArtPaint& paint);

    // Triangles drawn before, reused while the shape, its stretch and scale stay the
    // same; colours are applied afresh each draw. Add() and ClearCaches() clear it.
    mutable ShapeMeshCache meshCache;
    // The art's looks baked into the shape atlas; cleared with the mesh cache.
    mutable ShapeTextureCache textureCache;

private:
    bool DrawBaked(MeshBuilder& mesh, const Affine2& toScreen, const ArtPaint& paint, Vector2 k) const;
    // Each layer's colour for `paint` into colors, and whether it is drawn into
    // shown (not when clear; with dropClearBytes, not when its alpha rounds to 0
    // either). Returns the drawn layers as bits, for the first MAX_LAYERS.
    std::uint64_t ResolveLayers(const ArtPaint& paint, bool dropClearBytes, std::vector<Color32>& colors,
                                std::vector<char>& shown) const;
    // Appends the shown layers through `toScreen`, layer i coloured colors[i].
    void Tessellate(MeshBuilder& mesh, const Affine2& toScreen, float pixelScale, Vector2 k,
                    const std::vector<Color32>& colors, const std::vector<char>& shown) const;
};

// Fades the vertices from `firstVertex` on as a dissolve from the top down:
// `level` 0 leaves them, 1 clears them. `toLocal` maps pixels back to the space in
// which yMin..yMax spans the picture.
void ApplyDissolve(MeshBuilder& mesh, int firstVertex, const Affine2& toLocal, float yMin, float yMax, float level);

}  // namespace engine
