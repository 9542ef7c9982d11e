/*
 * Draws an image as a sprite or a plain rectangle into the context's shared mesh and, when it is
 * partly filled, cuts the result down to the filled share. Populate draws the whole shape first,
 * then takes its triangles back out of the index list and clips each against the convex regions
 * from FillRegions. Clipping happens in local space, so rotation and scale don't affect the fill.
 * Colour and texture coordinates are interpolated along the cuts, so the picture is cropped, not
 * squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Position is in local space and colours run from 0 to 1, so that cut points can be interpolated
// without rounding to bytes at each edge.
struct ClipVertex {
    Vector2 p;
    float r, g, b, a, u, v;
};

ClipVertex Lerp(const ClipVertex& x, const ClipVertex& y, float t) {
    return {Vector2::Lerp(x.p, y.p, t), x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t, x.u + (y.u - x.u) * t, x.v + (y.v - x.v) * t};
}

// Positive when b lies counter-clockwise of a, which serves both as the inside test and as the
// winding test.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of `poly` inside the convex counter-clockwise `region`.
std::vector<ClipVertex> ClipConvex(std::vector<ClipVertex> poly, const std::vector<Vector2>& region) {
    // Each edge of the region trims what the previous edges left, and an empty result ends the
    // loop early.
    for (std::size_t e = 0; e < region.size() && !poly.empty(); ++e) {
        Vector2 a = region[e], b = region[(e + 1) % region.size()];
        auto side = [&](Vector2 p) { return Cross(b - a, p - a); };  // >= 0: inside
        std::vector<ClipVertex> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& cur = poly[i];
            const ClipVertex& nxt = poly[(i + 1) % poly.size()];
            float sc = side(cur.p), sn = side(nxt.p);
            if (sc >= 0) out.push_back(cur);
            // The edge crosses the border, and the signed distances give the place: sc = 3 and sn
            // = -1 cut at 0.75 of the way. The signs differ here, so the divisor cannot be zero.
            if ((sc >= 0) != (sn >= 0)) out.push_back(Lerp(cur, nxt, sc / (sc - sn)));
        }
        poly = std::move(out);
    }
    return poly;
}

Vector2 Dir(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Cones of at most 90 degrees from `center`, covering [start, start + sweep].
void AddCones(std::vector<std::vector<Vector2>>& out, Vector2 center, float start, float sweep, float reach) {
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    // A sweep of 100 degrees gives two cones of 50. The small subtraction keeps a rounding error
    // just above 180 from producing a third cone.
    int pieces = std::max(1, static_cast<int>(std::ceil((hi - lo) / 90.0f - 1e-4f)));
    for (int i = 0; i < pieces; ++i) {
        float a = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(pieces);
        float b = lo + (hi - lo) * static_cast<float>(i + 1) / static_cast<float>(pieces);
        // lo comes before hi even for a negative sweep, so the corners run counter-clockwise as
        // ClipConvex requires.
        out.push_back({center, center + Dir(a) * reach, center + Dir(b) * reach});
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Returns convex counter-clockwise regions in the space of `r` that meet only along their edges,
// so no part is drawn twice. An amount of zero returns none.
std::vector<std::vector<Vector2>> Image::FillRegions(Rect r, FillMethod method, int origin, float amount,
                                                     bool clockwise) {
    std::vector<std::vector<Vector2>> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return out;
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::vector<Vector2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    // The far side of a 90-degree cone is only about 0.7 of its reach from the pivot. Four
    // diagonals leave ample room for it to pass beyond the farthest corner.
    float reach = 4.0f * std::sqrt(r.width * r.width + r.height * r.height) + 1.0f;
    switch (method) {
    case FillMethod::Horizontal: {
        float w = r.width * amount;
        out.push_back(origin == ORIGIN_RIGHT ? box(r.xMax() - w, r.y, r.xMax(), r.yMax())
                                             : box(r.x, r.y, r.x + w, r.yMax()));
        break;
    }
    case FillMethod::Vertical: {
        float h = r.height * amount;
        out.push_back(origin == ORIGIN_TOP ? box(r.x, r.yMax() - h, r.xMax(), r.yMax())
                                           : box(r.x, r.y, r.xMax(), r.y + h));
        break;
    }
    case FillMethod::Radial360: {
        static constexpr float BASE[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
        float base = BASE[std::clamp(origin, 0, 3)];
        // From the bottom, clockwise at 0.25, the sweep is -90 degrees from -90, which covers the
        // lower left quarter.
        AddCones(out, r.center(), base, (clockwise ? -360.0f : 360.0f) * amount, reach);
        break;
    }
    case FillMethod::Radial180: {
        // Origin on an edge: bottom, left, top, right; `inside` points into the rect.
        static constexpr float INSIDE[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        int o = std::clamp(origin, 0, 3);
        Vector2 centers[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()},
                              {r.xMax(), r.center().y}};
        // The low end of the half circle facing into the rectangle. For the bottom edge it is 0,
        // so a clockwise fill starts at 180 and at amount 0.5 covers the left half.
        float b = INSIDE[o] - 90.0f;
        AddCones(out, centers[o], clockwise ? b + 180.0f : b, (clockwise ? -180.0f : 180.0f) * amount, reach);
        break;
    }
    case FillMethod::Radial90: {
        // Origin in a corner: bottom-left, top-left, top-right, bottom-right.
        static constexpr float LOW[4] = {0.0f, -90.0f, -180.0f, 90.0f};
        int o = std::clamp(origin, 0, 3);
        Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        // The lowest angle of the quarter that faces into the rectangle; a clockwise fill starts
        // 90 degrees above it and sweeps down.
        float q = LOW[o];
        AddCones(out, corners[o], clockwise ? q + 90.0f : q, (clockwise ? -90.0f : 90.0f) * amount, reach);
        break;
    }
    }
    return out;
}

void Image::Populate(RenderContext& ctx, const UIDrawState& state) {
    Color c = DrawColor(state);
    // The early returns all come before BeginItem, so an invisible image opens no item. The size
    // check also protects the aspect division below.
    if (c.a <= 0.0f) return;
    if (type == Type::Filled && _fillAmount <= 0.0f) return;
    Rect r = rectTransform().rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0) {
        float aspect = sprite->size().x / sprite->size().y;
        // A square sprite in a 200 by 100 rectangle gets 100 by 100, centred. The fill below is
        // measured on this fitted rectangle.
        Vector2 fit = r.width / r.height > aspect ? Vector2{r.height * aspect, r.height} : Vector2{r.width, r.width / aspect};
        Vector2 ctr = r.center();
        r = {ctr.x - fit.x * 0.5f, ctr.y - fit.y * 0.5f, fit.x, fit.y};
    }
    Affine2 toScreen = transform().localToWorld();
    MeshBuilder& mesh = ctx.mesh();
    ctx.BeginItem(0, 0, 0.0f, sprite ? sprite->texture().get() : nullptr, gameObject().instanceId());
    // Marks where this image's triangles begin, so the cut leaves those of earlier items alone.
    int firstIndex = mesh.indexCount();
    if (sprite) {
        ArtPaint paint;
        paint.tint = c;
        SpriteDrawing::DrawInRect(mesh, *sprite, toScreen, r, type == Type::Sliced, paint, slicedScale);
    } else {
        Vector2 pts[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.xMax(), r.y}),
                          toScreen.Apply({r.xMax(), r.yMax()}), toScreen.Apply({r.x, r.yMax()})};
        bool axisAligned = toScreen.b == 0.0f && toScreen.c == 0.0f;
        mesh.FillPolygon(pts, Color32::From(c), axisAligned ? 0.0f : 1.0f);
    }
    if (type == Type::Filled && _fillAmount < 1.0f) {
        // Cut the drawn triangles down to the filled part, in local space.
        auto regions = FillRegions(r, fillMethod, fillOrigin, _fillAmount, fillClockwise);
        Affine2 toLocal = toScreen.Inverse();
        std::vector<int> tris(mesh.indices.begin() + firstIndex, mesh.indices.end());
        // Only the indices are dropped. The old vertices stay in the mesh, which lets the loop
        // below still read them through `tris`.
        mesh.indices.resize(static_cast<std::size_t>(firstIndex));
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            std::vector<ClipVertex> tri;
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = mesh.vertices[static_cast<std::size_t>(tris[t + static_cast<std::size_t>(k)])];
                tri.push_back({toLocal.Apply({v.x, v.y}), v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f,
                               v.color.a / 255.0f, v.u, v.v});
            }
            // Gives each triangle the same winding in local space, and with it each piece cut from
            // it.
            if (Cross(tri[1].p - tri[0].p, tri[2].p - tri[0].p) < 0) std::swap(tri[1], tri[2]);
            for (const auto& region : regions) {
                std::vector<ClipVertex> piece = ClipConvex(tri, region);
                if (piece.size() < 3) continue;
                int base = mesh.vertexCount();
                for (const ClipVertex& cv : piece) {
                    mesh.AddVertex(toScreen.Apply(cv.p), Color32::From({cv.r, cv.g, cv.b, cv.a}), {cv.u, cv.v});
                }
                // A triangle cut by a convex region stays convex, so a fan from its first corner
                // covers it: five corners give 0-1-2, 0-2-3 and 0-3-4.
                for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
                    mesh.AddTriangle(base, base + static_cast<int>(k), base + static_cast<int>(k) + 1);
                }
            }
        }
    }
    ctx.EndItem();
}

}  // namespace engine
