/*
 * Turns a sprite into mesh geometry along two paths. Draw places a box by the pivot, folds the
 * flips into the transform and passes on to DrawInRect, which lets shape art draw itself or lays a
 * bitmap out as one quad or a grid of nine. A bitmap is dissolved afterwards, on the vertices just
 * added, while shape art receives the level through its paint.
 */
#include "engine/render/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }

// A bitmap region as quads over the local box [lo, hi]; with a border, nine of them.
void DrawBitmap(MeshBuilder& mesh, const Sprite& sprite, const Affine2& m, Vector2 lo, Vector2 hi, bool sliced,
                float unitsPerPixel, Color32 color) {
    const Texture& tex = *sprite.texture();
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    Rect r = sprite.textureRect();
    // A zero border puts the inner edges on the outer ones, and a single quad then covers the box.
    Rect b = sliced ? sprite.border() : Rect{};
    // Border: x = left, y = bottom, width = right, height = top (pixels).
    float xs[4] = {lo.x, lo.x + b.x * unitsPerPixel, hi.x - b.width * unitsPerPixel, hi.x};
    float ys[4] = {lo.y, lo.y + b.y * unitsPerPixel, hi.y - b.height * unitsPerPixel, hi.y};
    // A region 30 pixels wide at x = 10 in a texture 100 wide, with side borders of 5, gives u =
    // 0.10, 0.15, 0.35, 0.40.
    float us[4] = {r.x / tw, (r.x + b.x) / tw, (r.x + r.width - b.width) / tw, (r.x + r.width) / tw};
    // v grows downwards in the texture while y grows upwards locally.
    float vs[4] = {(r.y + r.height) / th, (r.y + r.height - b.y) / th, (r.y + b.height) / th, r.y / th};
    // In a box narrower than its two side borders the inner edges would cross. Both move to the
    // middle, which leaves the centre column without width.
    if (xs[1] > xs[2]) xs[1] = xs[2] = (lo.x + hi.x) * 0.5f;
    if (ys[1] > ys[2]) ys[1] = ys[2] = (lo.y + hi.y) * 0.5f;
    int cells = (b.x > 0 || b.y > 0 || b.width > 0 || b.height > 0) ? 3 : 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // A single cell spans edges 0 to 3, the whole box; otherwise cell i lies between edges
            // i and i + 1.
            int i0 = cells == 1 ? 0 : i, i1 = cells == 1 ? 3 : i + 1;
            int j0 = cells == 1 ? 0 : j, j1 = cells == 1 ? 3 : j + 1;
            // Skips empty cells, such as the left column when only the top has a border.
            if (xs[i1] - xs[i0] <= 0.0f || ys[j1] - ys[j0] <= 0.0f) continue;
            Vector2 corners[4] = {m.Apply({xs[i0], ys[j1]}), m.Apply({xs[i1], ys[j1]}), m.Apply({xs[i1], ys[j0]}),
                                  m.Apply({xs[i0], ys[j0]})};
            Vector2 uvs[4] = {{us[i0], vs[j1]}, {us[i1], vs[j1]}, {us[i1], vs[j0]}, {us[i0], vs[j0]}};
            mesh.Quad(corners, uvs, color);
        }
    }
}

}  // namespace

ArtPaint SpriteDrawing::PaintFrom(const MaterialPropertyBlock& p, Color tint) {
    ArtPaint paint;
    paint.tint = tint;
    paint.load = std::clamp(p.GetFloat(PROPERTY_LOAD, 0.0f), 0.0f, 1.0f);
    paint.highlight = p.GetColor(PROPERTY_HIGHLIGHT_COLOR);
    paint.loadColor = p.GetColor(PROPERTY_LOAD_COLOR);
    paint.level = std::clamp(p.GetFloat(PROPERTY_LEVEL, 0.0f), 0.0f, 1.0f);
    return paint;
}

void SpriteDrawing::Draw(MeshBuilder& mesh, const Sprite& sprite, const Affine2& toScreen, Vector2 size, bool sliced,
                         bool flipX, bool flipY, const ArtPaint& paint) {
    Vector2 pivot = sprite.pivot();
    // The pivot becomes the local origin: pivot (0.5, 0) and size (2, 4) put the lower-left corner
    // at (-1, 0).
    Vector2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Rect rect{lo.x, lo.y, size.x, size.y};
    // The mirroring happens about the local origin, so the pivot stays where it is.
    Affine2 flip = Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    DrawInRect(mesh, sprite, toScreen * flip, rect, sliced, paint, 1.0f);
}

void SpriteDrawing::DrawInRect(MeshBuilder& mesh, const Sprite& sprite, const Affine2& toScreen, Rect rect, bool sliced,
                               const ArtPaint& paint, float u) {
    // Marks where this sprite's vertices begin, so the dissolve leaves earlier ones in the mesh
    // alone.
    int first = mesh.vertexCount();
    Vector2 center = rect.center();
    if (sprite.isShape()) {
        const ShapeArt& art = sprite.art();
        if (sliced) {
            // The scale is the same on both axes and the wanted size is passed separately, in
            // world units: a 300 x 100 rectangle with u = 100 is drawn as 3 x 1.
            Affine2 m = toScreen * Translate(center) * Scale({u, u});
            art.Draw(mesh, m, paint, Vector2{rect.width / u, rect.height / u});
        } else {
            // Here the art itself is stretched, each axis on its own; a zero art size keeps the
            // factor 1 and avoids dividing by zero.
            Vector2 k{art.size.x != 0 ? rect.width / art.size.x : 1.0f, art.size.y != 0 ? rect.height / art.size.y : 1.0f};
            art.Draw(mesh, toScreen * Translate(center) * Scale(k), paint);
        }
        return;  // the art applies "_Level" itself
    }
    if (!sprite.texture()) return;
    Color tint = paint.tint;
    DrawBitmap(mesh, sprite, toScreen, {rect.x, rect.y}, {rect.xMax(), rect.yMax()}, sliced,
               u / sprite.pixelsPerUnit(), Color32::From(tint));
    if (paint.level > 0.0f) ApplyDissolve(mesh, first, toScreen.Inverse(), rect.y, rect.yMax(), paint.level);
}

}  // namespace engine
