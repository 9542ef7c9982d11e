#include "engine/render/ShapeArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

float PixelScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Color ShapeArt::Resolve(const ShapeLayer& layer, const ArtPaint& paint) {
    switch (layer.paint) {
    case Paint::Fixed:
        return layer.color.WithAlpha(layer.color.a * paint.tint.a);
    case Paint::Load:
        if (paint.loadColor) return paint.loadColor->WithAlpha(layer.color.a) * paint.tint;
        return Color::Lerp(layer.color, layer.loadColor, paint.load) * paint.tint;
    case Paint::Highlight:
        return (paint.highlight ? *paint.highlight : layer.color) * paint.tint;
    case Paint::Tint:
        break;
    }
    return layer.color * paint.tint;
}

void ShapeArt::Tessellate(MeshBuilder& mesh, const Affine2& toScreen, float pixelScale, Vector2 k,
                          const std::vector<Color32>& colors, const std::vector<char>& shown) const {
    std::vector<Vector2> outline;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const ShapeLayer& layer = layers[i];
        if (!shown[i]) continue;
        Color32 c32 = colors[i];
        // Stretching moves and resizes a layer but keeps its corners round.
        Vector2 center{layer.center.x * k.x, layer.center.y * k.y};
        Vector2 sz = layer.stretch ? Vector2{layer.size.x * k.x, layer.size.y * k.y} : layer.size;
        outline.clear();
        bool closed = true;
        float thickness = layer.thickness;
        // Detail thinner than half a pixel on screen (wood grain on a far-off plank)
        // would only blur in as a faint smear, yet costs as many triangles as at
        // full size: it is left out at that size.
        const bool stroked = layer.kind == ShapeKind::Line || layer.kind == ShapeKind::Outline ||
                             layer.kind == ShapeKind::Ring;
        const bool sized = layer.kind != ShapeKind::Polygon && !stroked;
        if ((stroked && thickness * pixelScale < MIN_DETAIL_PIXELS) ||
            (sized && std::min(std::fabs(sz.x), std::fabs(sz.y)) * pixelScale < MIN_DETAIL_PIXELS))
            continue;
        switch (layer.kind) {
        case ShapeKind::Rect:
            MeshBuilder::RoundedRectOutline(outline, {}, sz, 0.0f, pixelScale);
            break;
        case ShapeKind::RoundedRect:
            MeshBuilder::RoundedRectOutline(outline, {}, sz, layer.corner, pixelScale);
            break;
        case ShapeKind::Ellipse:
        case ShapeKind::Ring:
            MeshBuilder::EllipseOutline(outline, {}, sz, pixelScale);
            break;
        case ShapeKind::Capsule:
            MeshBuilder::CapsuleOutline(outline, {}, sz, pixelScale);
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Line:
        case ShapeKind::Outline:
            for (Vector2 p : layer.points) {
                outline.push_back(layer.stretch ? Vector2{p.x * k.x, p.y * k.y} : p);
            }
            closed = layer.kind == ShapeKind::Polygon;
            break;
        }
        for (Vector2& p : outline) p = toScreen.Apply(Rotate(p, layer.rotation) + center);
        float feather = std::max(1.0f, layer.feather * pixelScale);
        if (layer.kind == ShapeKind::Ring) {
            // Stroke along the middle of the ring's band.
            float band = thickness * pixelScale;
            std::vector<Vector2> mid;
            MeshBuilder::EllipseOutline(mid, {}, {sz.x - thickness, sz.y - thickness}, pixelScale);
            for (Vector2& p : mid) p = toScreen.Apply(Rotate(p, layer.rotation) + center);
            mesh.Stroke(mid, band, c32, true, false, feather);
        } else if (layer.kind == ShapeKind::Line) {
            mesh.Stroke(outline, thickness * pixelScale, c32, false, true, feather);
        } else if (layer.kind == ShapeKind::Outline) {
            mesh.Stroke(outline, thickness * pixelScale, c32, true, false, feather);
        } else if (closed) {
            mesh.FillPolygon(outline, c32, feather);
        }
    }
}

std::uint64_t ShapeArt::ResolveLayers(const ArtPaint& paint, bool dropClearBytes, std::vector<Color32>& colors,
                                      std::vector<char>& shown) const {
    colors.assign(layers.size(), Color32{});
    shown.assign(layers.size(), 0);
    std::uint64_t visible = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Color color = Resolve(layers[i], paint);
        if (color.a <= 0.0f) continue;
        Color32 c = Color32::From(color);
        if (dropClearBytes && c.a == 0) continue;
        shown[i] = 1;
        colors[i] = c;
        if (i < ShapeMeshCache::MAX_LAYERS) visible |= std::uint64_t{1} << i;
    }
    return visible;
}

bool ShapeArt::DrawBaked(MeshBuilder& mesh, const Affine2& toScreen, const ArtPaint& paint, Vector2 k) const {
    // The tint goes on the quad's vertices, unless fixed layers must not take its
    // colour: then the tint's colour is baked in and only its alpha goes there.
    const bool tinted = paint.tint.r != 1.0f || paint.tint.g != 1.0f || paint.tint.b != 1.0f;
    bool fixedLayers = false;
    for (const ShapeLayer& layer : layers) fixedLayers = fixedLayers || layer.paint == Paint::Fixed;
    const bool bakeTint = tinted && fixedLayers;
    ArtPaint look = paint;
    look.tint = bakeTint ? paint.tint.WithAlpha(1.0f) : Color::white();
    look.load = std::round(paint.load * LOAD_STEPS) / LOAD_STEPS;
    // A stress colour follows a bar's load as smoothly: in the same steps.
    if (look.loadColor) {
        auto step = [](float v) { return std::round(v * LOAD_STEPS) / LOAD_STEPS; };
        look.loadColor = Color(step(look.loadColor->r), step(look.loadColor->g), step(look.loadColor->b), look.loadColor->a);
    }
    static thread_local std::vector<Color32> colors;
    static thread_local std::vector<char> shown;
    // A layer too faint for a byte of alpha would only add to the look's key.
    ResolveLayers(look, true, colors, shown);
    const Color32 vertexColor =
        bakeTint ? Color32(255, 255, 255, Color::Byte(paint.tint.a)) : Color32::From(paint.tint);
    const ShapeArt* art = this;
    return textureCache.Draw(mesh, toScreen, k, colors, vertexColor,
                             [art, k](MeshBuilder& out, const Affine2& frame, float pixelScale,
                                      const std::vector<Color32>& marks) {
                                 art->Tessellate(out, frame, pixelScale, k, marks, shown);
                             });
}

void ShapeArt::Draw(MeshBuilder& mesh, const Affine2& toScreen, const ArtPaint& paint,
                    std::optional<Vector2> drawSize) const {
    Vector2 k{1.0f, 1.0f};
    if (drawSize && size.x != 0.0f && size.y != 0.0f) k = {drawSize->x / size.x, drawSize->y / size.y};
    // A dissolve fades the vertices by height, which a quad has too few of.
    if (mesh.bakeArt && paint.level <= 0.0f && !layers.empty() && DrawBaked(mesh, toScreen, paint, k)) return;
    int firstVertex = mesh.vertexCount();
    // Colours change every frame ("_Load" on a running bridge); the geometry rarely.
    // Scratch kept between draws: a busy frame draws thousands of sprites.
    static thread_local std::vector<Color32> colors;
    static thread_local std::vector<char> shown;
    const std::uint64_t visible = ResolveLayers(paint, false, colors, shown);
    // One pointer captured, so the callback needs no allocation.
    struct Job {
        const ShapeArt* art;
        Vector2 k;
        const std::vector<char>* shown;
    } job{this, k, &shown};
    // The dissolve below reads the vertices back at once.
    const bool defer = mesh.deferFills;
    if (paint.level > 0.0f) mesh.deferFills = false;
    bool cached = meshCache.Draw(mesh, toScreen, k, visible, layers.data(), layers.size(), colors,
                                 [&job](MeshBuilder& out, const Affine2& frame, float pixelScale,
                                        const std::vector<Color32>& marks) {
                                     job.art->Tessellate(out, frame, pixelScale, job.k, marks, *job.shown);
                                 });
    mesh.deferFills = defer;
    if (!cached) Tessellate(mesh, toScreen, PixelScale(toScreen), k, colors, shown);
    if (paint.level > 0.0f) {
        float half = size.y * 0.5f * k.y;
        ApplyDissolve(mesh, firstVertex, toScreen.Inverse(), -half, half, paint.level);
    }
}

void ApplyDissolve(MeshBuilder& mesh, int firstVertex, const Affine2& toLocal, float yMin, float yMax, float level) {
    if (level <= 0.0f) return;
    const float soft = 0.35f;  // the height of the fading band, as a share of the picture
    float span = std::max(1e-5f, yMax - yMin);
    for (std::size_t i = static_cast<std::size_t>(firstVertex); i < mesh.vertices.size(); ++i) {
        Vertex& v = mesh.vertices[i];
        float y = toLocal.Apply({v.x, v.y}).y;
        float fromTop = std::clamp((yMax - y) / span, 0.0f, 1.0f);
        // The band sweeps from above the top (level 0) to below the bottom (level 1).
        float edge = level * (1.0f + soft);
        float keep = std::clamp((fromTop - edge + soft) / soft, 0.0f, 1.0f);
        v.color.a = static_cast<std::uint8_t>(static_cast<float>(v.color.a) * keep);
    }
}

}  // namespace engine
