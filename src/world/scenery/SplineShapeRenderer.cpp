/*
 * Smooths a loop of control points into an outline and paints it as a stack of shape layers.
 * Render asks art() for the layers, and art() calls Build again only when the points, style or
 * segment count differ from the copies kept at the last build. Outline feeds both the drawing and
 * the Contains test, so what is hit matches what is seen. Layers are added back to front: fill,
 * details, edge, then the top band.
 */
#include "world/scenery/SplineShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"

namespace pw {

using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve. The outline therefore
// passes through every control point.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // Even-odd rule: each edge crossed by a ray from p towards +x flips the answer. The first
        // test needs the edge's ends on different sides of p.y, which also keeps the division away
        // from a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// A fixed scatter, so an island looks the same every time it is drawn.
float Hash01(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

ShapeLayer Layer(ShapeKind kind, engine::Color color) {
    ShapeLayer layer;
    layer.kind = kind;
    layer.color = color;
    layer.center = {};
    return layer;
}

}  // namespace

std::vector<Vector2> SplineShapeRenderer::Outline() const {
    std::vector<Vector2> out;
    const std::size_t n = points.size();
    // Too few points for a closed shape come back unsmoothed, so callers check the size before
    // using the result as a polygon.
    if (n < 3) return points;
    const int steps = std::max(1, segmentsPerSpan);
    out.reserve(n * static_cast<std::size_t>(steps));
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
        // s stops short of steps because the span's end is the next span's start; including it
        // would double the point. Four control points at 8 segments give 32 outline points.
        for (int s = 0; s < steps; ++s) out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(steps)));
    }
    return out;
}

bool SplineShapeRenderer::Contains(Vector2 local) const {
    std::vector<Vector2> outline = Outline();
    return outline.size() >= 3 && InsidePolygon(outline, local);
}

const engine::ShapeArt& SplineShapeRenderer::art() {
    if (_builtSegments != segmentsPerSpan || !(_builtStyle == style) || _builtPoints != points) {
        _art = Build();
        _builtPoints = points;
        _builtStyle = style;
        _builtSegments = segmentsPerSpan;
    }
    return _art;
}

engine::ShapeArt SplineShapeRenderer::Build() const {
    engine::ShapeArt result;
    std::vector<Vector2> outline = Outline();
    if (outline.size() < 3) return result;

    Vector2 lo = outline[0], hi = outline[0];
    for (Vector2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    result.size = hi - lo;

    ShapeLayer fill = Layer(ShapeKind::Polygon, style.fill);
    fill.points = outline;
    result.Add(fill);

    // Details first, so the outline and the top band cover any that touch the edge.
    if (style.detail.a > 0.0f && style.detailSpacing > 0.0f && style.detailSize > 0.0f) {
        const float step = style.detailSpacing;
        const float r = style.detailSize * 0.5f;
        int ix = 0;
        for (float x = lo.x + step * 0.5f; x < hi.x; x += step, ++ix) {
            int iy = 0;
            for (float y = lo.y + step * 0.5f; y < hi.y; y += step, ++iy) {
                // The scatter moves a detail at most 0.3 of a step each way, so neighbours in a
                // row stay at least 0.4 of a step apart. The swapped and offset hash inputs keep
                // the y shift from copying the x shift.
                Vector2 c{x + (Hash01(ix, iy) - 0.5f) * step * 0.6f, y + (Hash01(iy, ix + 7) - 0.5f) * step * 0.6f};
                // Only details wholly inside the shape, clear of its edge band.
                float margin = r + style.edgeWidth + style.topWidth;
                bool inside = InsidePolygon(outline, c);
                for (Vector2 d : {Vector2{margin, 0}, Vector2{-margin, 0}, Vector2{0, margin}, Vector2{0, -margin}})
                    inside = inside && InsidePolygon(outline, c + d);
                if (!inside) continue;
                ShapeLayer dot = Layer(ShapeKind::Ellipse, style.detail);
                dot.center = c;
                // Scales from 0.7 to 1.3, so a detail size of 0.25 gives widths from 0.175 to
                // 0.325.
                float k = 0.7f + 0.6f * Hash01(ix + 3, iy + 11);
                dot.size = {style.detailSize * k, style.detailSize * k * 0.62f};
                result.Add(dot);
            }
        }
    }

    if (style.edge.a > 0.0f && style.edgeWidth > 0.0f) {
        ShapeLayer edge = Layer(ShapeKind::Outline, style.edge);
        edge.points = outline;
        edge.thickness = style.edgeWidth;
        result.Add(edge);
    }

    if (style.top.a > 0.0f && style.topWidth > 0.0f) {
        // The band lies along every run of edges whose outside faces up, a little
        // inside the shape so it reads as its surface.
        const bool ccw = engine::MeshBuilder::SignedArea(outline) > 0.0f;
        const std::size_t n = outline.size();
        auto facesUp = [&](std::size_t i) {
            // Turning the edge direction by a right angle gives its outside, and the winding
            // decides which way to turn. On a counter-clockwise shape a top edge runs left, (-1,
            // 0), and its outside is (0, 1). The 0.55 limit accepts edges whose outside is within
            // about 57 degrees of straight up.
            Vector2 a = outline[i], b = outline[(i + 1) % n];
            Vector2 d = (b - a).normalized();
            Vector2 outward = ccw ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x};
            return outward.y > 0.55f;
        };
        auto inward = [&](std::size_t i) {
            // The direction between both neighbours is used, so two edges meeting at a point shift
            // it equally and the band stays joined.
            Vector2 a = outline[(i + n - 1) % n], b = outline[(i + 1) % n];
            Vector2 d = (b - a).normalized();
            return ccw ? Vector2{-d.y, d.x} : Vector2{d.y, -d.x};
        };
        // Starts the walk at an edge that does not face up, so a run crossing index 0 is not cut
        // in two. With edges 8, 9, 0 and 1 of ten facing up, the walk starts at 2 and meets them
        // in one piece.
        std::size_t first = 0;
        while (first < n && facesUp(first)) ++first;
        bool all = first == n;
        if (all) first = 0;
        std::vector<Vector2> run;
        auto flush = [&] {
            if (run.size() >= 2) {
                ShapeLayer band = Layer(ShapeKind::Line, style.top);
                band.points = run;
                band.thickness = style.topWidth;
                result.Add(band);
            }
            run.clear();
        };
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t i = (first + k) % n;
            if (facesUp(i)) {
                if (run.empty()) run.push_back(outline[i] + inward(i) * (style.topWidth * 0.35f));
                std::size_t j = (i + 1) % n;
                run.push_back(outline[j] + inward(j) * (style.topWidth * 0.35f));
            } else {
                flush();
            }
        }
        if (all && !run.empty()) run.push_back(run.front());
        // A run that reaches the end of the walk has no later edge to close it.
        flush();
    }
    return result;
}

void SplineShapeRenderer::Render(engine::RenderContext& ctx) {
    const engine::ShapeArt& shape = art();
    if (shape.layers.empty()) return;
    engine::Affine2 toScreen = ctx.view().worldToScreen * transform().localToWorld();
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    shape.Draw(ctx.mesh(), toScreen, engine::ArtPaint{});
    ctx.EndItem();
}

}  // namespace pw
