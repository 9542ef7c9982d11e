/*
 * Builds the triangle lists that the renderers fill: polygons, thick lines, textured quads, and
 * the outlines that feed them. Filling cleans the points, finds the winding, triangulates an inner
 * ring and adds a fading ring around it; strokes lay four vertices across the line at each point
 * and use the polygon fill for round caps. Vertices and indices only grow until Clear, and
 * triangles refer to vertices by their position in the whole mesh. Deferred jobs own ranges
 * reserved earlier, which Flush must write before anyone reads them.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/WorkerPool.h"

namespace engine {
namespace {

// Fewer deferred vertices than this are written on the calling thread.
constexpr int PARALLEL_FILL_VERTICES = 16384;

// Positive when b points counter-clockwise of a in a y-up frame, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Drops points that repeat their predecessor (and a closing repeat of the first),
// which would give zero-length edges and undefined normals.
std::vector<Vector2> Clean(std::span<const Vector2> in, bool closed) {
    std::vector<Vector2> out;
    out.reserve(in.size());
    for (Vector2 p : in) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved 0.001 in total.
        if (!out.empty() && (p - out.back()).sqrMagnitude() < 1e-6f) continue;
        out.push_back(p);
    }
    if (closed) {
        while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() < 1e-6f) out.pop_back();
    }
    return out;
}

// Unit vector along which a join between two edges with unit normals na, nb is
// offset, scaled so that both edges keep their distance; long spikes at sharp
// corners are clipped.
Vector2 Miter(Vector2 na, Vector2 nb, float limit = 4.0f) {
    Vector2 m = na + nb;
    float len = m.magnitude();
    // Opposite normals, where the line doubles back on itself, cancel out and leave no bisector to
    // normalise.
    if (len < 1e-4f) return nb;
    m = m / len;
    float d = Vector2::Dot(m, nb);
    // At a right angle, normals (1, 0) and (0, 1) give m = (0.707, 0.707) and d = 0.707, so the
    // result is (1, 1), one unit from both edges.
    float scale = d > 1e-3f ? std::min(1.0f / d, limit) : limit;
    return m * scale;
}

// Works for either winding. A point on an edge gives a zero, which counts as neither sign, so it
// is reported as inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(b - a, p - a);
    float d2 = Cross(c - b, p - b);
    float d3 = Cross(a - c, p - c);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

}  // namespace

void MeshBuilder::Flush(bool parallel) {
    if (deferred.empty()) return;
    int total = 0;
    for (const DeferredFill& job : deferred) total += job.vertexCount;
    auto run = [this](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const DeferredFill& job = deferred[i];
            // Jobs store positions rather than pointers, so the arrays may grow between queuing
            // and this call. They must not grow while jobs run, since the pointers made here would
            // dangle.
            job.fill(job, deferredColors.data() + job.firstColor,
                     vertices.data() + static_cast<std::ptrdiff_t>(job.firstVertex),
                     indices.data() + static_cast<std::ptrdiff_t>(job.firstIndex));
        }
    };
    if (!parallel || total < PARALLEL_FILL_VERTICES) {
        run(0, deferred.size());
    } else {
        WorkerPool* pool = &WorkerPool::Shared();
        // Runs of jobs of about equal vertex counts, a few per thread to even out.
        const int pieces = (pool->count() + 1) * 4;
        std::vector<std::size_t> starts{0};
        int sum = 0;
        for (std::size_t i = 0; i < deferred.size(); ++i) {
            sum += deferred[i].vertexCount;
            // Cuts after the job that brings the sum to the next equal share: with 20000 vertices
            // and 16 pieces, the first cut comes once 1250 are reached. A job adds at most one
            // cut, so a huge one just leaves fewer pieces, and no cut follows the last job, so no
            // piece is empty. The products are taken in 64 bits because they could overflow an
            // int.
            if (sum * static_cast<long long>(pieces) >= static_cast<long long>(total) * static_cast<long long>(starts.size()) &&
                i + 1 < deferred.size())
                starts.push_back(i + 1);
        }
        starts.push_back(deferred.size());
        pool->Run(static_cast<int>(starts.size() - 1),
                  [&](int piece) { run(starts[static_cast<std::size_t>(piece)], starts[static_cast<std::size_t>(piece) + 1]); });
    }
    // The colours go together with the jobs, whose firstColor values index into them.
    deferred.clear();
    deferredColors.clear();
}

int MeshBuilder::AddVertex(Vector2 p, Color32 c, Vector2 uv) {
    vertices.push_back({p.x, p.y, c, uv.x, uv.y});
    return static_cast<int>(vertices.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Shoelace sum, with the last point joined to the first. The square (0,0), (1,0), (1,1), (0,1) has
// terms 0, 1, 1, 0, giving an area of 1; in the reverse order it gives -1.
float MeshBuilder::SignedArea(std::span<const Vector2> pts) {
    float area = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i];
        Vector2 b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Chooses the split from the points in p but emits indices from `first` on, so the caller must
// already have added one vertex per point in the same order. Those vertices may be shifted
// slightly, as FillPolygon's inner ring is.
void MeshBuilder::Triangulate(std::span<const Vector2> p, int first, bool ccw) {
    const int n = static_cast<int>(p.size());
    float s = ccw ? 1.0f : -1.0f;
    bool convex = true;
    for (int i = 0; i < n && convex; ++i) {
        Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // Multiplying by s makes a proper corner positive for both windings; the small tolerance
        // lets nearly straight corners pass as convex.
        if (Cross(b - a, c - b) * s < -1e-4f) convex = false;
    }
    if (convex) {
        // A zig-zag strip from one end of the polygon's longest extent to the other:
        // a fan from one corner would lay slivers as long as the shape across it
        // (a plank's interior in a dozen needles), each costing the rasteriser a
        // row of set-up per pixel row it spans for a pixel or two of fill.
        auto farthest = [&](int from) {
            int best = from;
            float bestD = -1.0f;
            for (int i = 0; i < n; ++i) {
                float d = (p[i] - p[from]).sqrMagnitude();
                if (d > bestD) {
                    bestD = d;
                    best = i;
                }
            }
            return best;
        };
        // The corner farthest from corner 0, then the corner farthest from that one: two linear
        // passes that find an end of a long extent without comparing all pairs.
        const int start = farthest(farthest(0));
        auto at = [&](int k) { return first + (start + k) % n; };
        int lo = 0, hi = n - 1;
        // lo and hi close in on each other from both sides of the start. Five corners give
        // (0,1,4), (1,3,4), (1,2,3), counted from the start: n - 2 triangles, all keeping the
        // polygon's winding.
        for (bool fromLo = true; hi - lo >= 2; fromLo = !fromLo) {
            if (fromLo) {
                AddTriangle(at(lo), at(lo + 1), at(hi));
                ++lo;
            } else {
                AddTriangle(at(lo), at(hi - 1), at(hi));
                --hi;
            }
        }
        return;
    }
    // Ear clipping: small polygons only, so the quadratic search is fine.
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    int guard = n * n + 8;
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            Vector2 a = p[ia], b = p[ib], c = p[ic];
            // Straight corners are skipped too, as their ear would have no area.
            if (Cross(b - a, c - b) * s <= 1e-6f) continue;  // reflex corner
            bool inside = false;
            for (int j : v) {
                if (j == ia || j == ib || j == ic) continue;
                // An ear holding another remaining corner can't be cut off, since its triangle
                // would cover ground outside the polygon.
                if (PointInTriangle(p[j], a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            AddTriangle(first + ia, first + ib, first + ic);
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-touching outline: fan the rest
    }
    // After normal clipping three corners remain and this adds the one last triangle; after an
    // early stop it fans whatever is left.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) AddTriangle(first + v[0], first + v[i], first + v[i + 1]);
}

void MeshBuilder::FillPolygon(std::span<const Vector2> in, Color32 color, float feather) {
    if (color.a == 0) return;
    std::vector<Vector2> p = Clean(in, true);
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    float area = SignedArea(p);
    // Points on one line enclose nothing and have no winding to tell inside from outside.
    if (std::fabs(area) < 1e-4f) return;
    bool ccw = area > 0.0f;
    float s = ccw ? 1.0f : -1.0f;

    std::vector<Vector2> normals(n);
    for (int i = 0; i < n; ++i) {
        Vector2 e = p[(i + 1) % n] - p[i];
        // (e.y, -e.x) points to the right of the edge, which is outside for a counter-clockwise
        // polygon; s flips it for a clockwise one. A counter-clockwise bottom edge (1, 0) gets (0,
        // -1).
        normals[i] = (Vector2{e.y, -e.x} * s).normalized();
    }
    int first = vertexCount();
    if (feather <= 0.0f) {
        for (int i = 0; i < n; ++i) AddVertex(p[i], color);
        Triangulate(p, first, ccw);
        return;
    }
    float h = feather * 0.5f;
    std::vector<Vector2> miters(n);
    for (int i = 0; i < n; ++i) miters[i] = Miter(normals[(i + n - 1) % n], normals[i]);
    // Half the feather goes inward and half outward, so the fade is centred on the true outline
    // and the shape keeps its apparent size.
    for (int i = 0; i < n; ++i) AddVertex(p[i] - miters[i] * h, color);
    Triangulate(p, first, ccw);
    int outer = vertexCount();
    // Only alpha changes: the colour stays the same across the fade, so edges don't shift towards
    // black.
    Color32 clear = color.WithAlpha(0);
    for (int i = 0; i < n; ++i) AddVertex(p[i] + miters[i] * h, clear);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        AddTriangle(first + i, first + j, outer + j);
        AddTriangle(first + i, outer + j, outer + i);
    }
}

void MeshBuilder::Stroke(std::span<const Vector2> pts, float width, Color32 color, bool closed, bool roundCaps,
                         float feather) {
    // One-element arrays are enough, because the overload below repeats the last value for the
    // points beyond them.
    float w[1] = {width};
    Color32 c[1] = {color};
    Stroke(pts, w, c, closed, roundCaps, feather);
}

void MeshBuilder::Stroke(std::span<const Vector2> in, std::span<const float> widths,
                         std::span<const Color32> colors, bool closed, bool roundCaps, float feather) {
    if (widths.empty() || colors.empty()) return;
    // Keep per-point values aligned with the cleaned points.
    std::vector<Vector2> p;
    std::vector<float> w;
    std::vector<Color32> col;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!p.empty() && (in[i] - p.back()).sqrMagnitude() < 1e-6f) continue;
        p.push_back(in[i]);
        // Indexed by the input position i, not by the number of points kept, so dropping a repeat
        // doesn't shift later widths and colours onto the wrong points.
        w.push_back(widths[std::min(i, widths.size() - 1)]);
        col.push_back(colors[std::min(i, colors.size() - 1)]);
    }
    if (closed) {
        while (p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < 1e-6f) {
            p.pop_back();
            w.pop_back();
            col.pop_back();
        }
    }
    const int n = static_cast<int>(p.size());
    // A closed line needs three distinct points, or its closing edge would run back over the
    // first.
    if (n < 2 || (closed && n < 3)) return;

    const int segs = closed ? n : n - 1;
    std::vector<Vector2> segNormal(segs);
    for (int i = 0; i < segs; ++i) {
        Vector2 d = (p[(i + 1) % n] - p[i]).normalized();
        // The unit normal to the left of the direction of travel, in a y-up frame.
        segNormal[i] = {-d.y, d.x};
    }
    float h = std::max(0.0f, feather) * 0.5f;
    int first = vertexCount();
    for (int i = 0; i < n; ++i) {
        Vector2 m;
        if (closed) {
            // A closed line has as many segments as points, so point i joins segment i - 1 to
            // segment i, and point 0 takes the last segment as its predecessor.
            m = Miter(segNormal[(i + segs - 1) % segs], segNormal[i % segs]);
        } else if (i == 0) {
            m = segNormal[0];
        } else if (i == n - 1) {
            m = segNormal[segs - 1];
        } else {
            m = Miter(segNormal[i - 1], segNormal[i]);
        }
        float width = w[i];
        Color32 c = col[i];
        if (width < 1.0f) {  // thinner than a pixel: a pixel wide, fainter
            // A width of 0.25 with alpha 200 is drawn one pixel wide with alpha 50; zero or
            // negative widths become fully transparent.
            c.a = static_cast<std::uint8_t>(c.a * std::max(0.0f, width));
            width = 1.0f;
        }
        float hw = width * 0.5f;
        // With width 3 and feather 1, the solid part reaches 1 pixel to each side and the fade
        // ends at 2. The clamp keeps the inner pair from crossing over when the feather is wider
        // than the line.
        float inner = std::max(0.0f, hw - h);
        float outer = hw + h;
        AddVertex(p[i] + m * outer, c.WithAlpha(0));
        AddVertex(p[i] + m * inner, c);
        AddVertex(p[i] - m * inner, c);
        AddVertex(p[i] - m * outer, c.WithAlpha(0));
    }
    for (int i = 0; i < segs; ++i) {
        int a = first + i * 4;
        int b = first + ((i + 1) % n) * 4;
        // Three strips per segment: fade, solid core, fade. Each point owns four vertices in the
        // order they were added above, so the same k on both ends lies on the same side of the
        // line.
        for (int k = 0; k < 3; ++k) {
            AddTriangle(a + k, a + k + 1, b + k + 1);
            AddTriangle(a + k, b + k + 1, b + k);
        }
    }
    if (!closed && roundCaps) {
        for (int end = 0; end < 2; ++end) {
            int i = end == 0 ? 0 : n - 1;
            Vector2 nrm = end == 0 ? segNormal[0] : segNormal[segs - 1];
            float hw = std::max(1.0f, w[i]) * 0.5f;
            // This leaves out caps on lines narrower than 3 pixels.
            if (hw < 1.5f) continue;  // too small for a visible cap
            float base = std::atan2(nrm.y, nrm.x) * Mathf::Rad2Deg;
            // The cap turns from the left side around the end's outside to the right side.
            float from = end == 0 ? base : base - 180.0f;
            std::vector<Vector2> cap;
            cap.push_back(p[i]);
            AppendArc(cap, p[i], {hw, hw}, from, from + 180.0f, ArcSegments(hw, 180.0f));
            FillPolygon(cap, col[i], feather);
        }
    }
}

// Gets no soft ring, so its edges are hard. The two triangles share the diagonal from corner 0 to
// corner 2.
void MeshBuilder::Quad(const Vector2 (&c)[4], const Vector2 (&uv)[4], Color32 color) {
    int a = AddVertex(c[0], color, uv[0]);
    AddVertex(c[1], color, uv[1]);
    AddVertex(c[2], color, uv[2]);
    AddVertex(c[3], color, uv[3]);
    AddTriangle(a, a + 1, a + 2);
    AddTriangle(a, a + 2, a + 3);
}

int MeshBuilder::ArcSegments(float radiusPixels, float degrees) {
    // About a quarter of a pixel of chord error at any radius (r (1 - cos(pi / n))
    // ~ r pi^2 / 2n^2), so a curve gets as many segments as its size on screen
    // warrants; a dot of a pixel or two still gets a hexagon, which reads as round.
    float full = std::clamp(std::sqrt(std::max(0.0f, radiusPixels)) * 4.5f, 6.0f, 128.0f);
    // A radius of 16 pixels gives 18 segments for a full circle, so a quarter arc needs 4.5,
    // rounded up to 5.
    return std::max(2, static_cast<int>(std::ceil(full * std::fabs(degrees) / 360.0f)));
}

// Appends segments + 1 points, both ends included, so a full turn repeats its first point. The end
// may be smaller than the start, which reverses the direction.
void MeshBuilder::AppendArc(std::vector<Vector2>& out, Vector2 c, Vector2 r, float fromDeg, float toDeg,
                            int segments) {
    segments = std::max(1, segments);
    for (int i = 0; i <= segments; ++i) {
        float t = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) * Mathf::Deg2Rad;
        out.push_back({c.x + std::cos(t) * r.x, c.y + std::sin(t) * r.y});
    }
}

void MeshBuilder::RoundedRectOutline(std::vector<Vector2>& out, Vector2 c, Vector2 size, float corner,
                                     float pixelScale) {
    float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
    float r = std::clamp(corner, 0.0f, std::min(hw, hh));
    float l = c.x - hw, rt = c.x + hw, b = c.y - hh, t = c.y + hh;
    // A corner under half a pixel would not be seen, so four plain points do.
    if (r * pixelScale < 0.5f) {
        out.insert(out.end(), {{l, b}, {rt, b}, {rt, t}, {l, t}});
        return;
    }
    int seg = ArcSegments(r * pixelScale, 90.0f);
    // The arcs run counter-clockwise from the bottom right in a y-up frame, and the straight sides
    // arise between one arc's end and the next one's start. At the largest radius some of those
    // points coincide; FillPolygon drops such repeats.
    AppendArc(out, {rt - r, b + r}, {r, r}, -90.0f, 0.0f, seg);
    AppendArc(out, {rt - r, t - r}, {r, r}, 0.0f, 90.0f, seg);
    AppendArc(out, {l + r, t - r}, {r, r}, 90.0f, 180.0f, seg);
    AppendArc(out, {l + r, b + r}, {r, r}, 180.0f, 270.0f, seg);
}

void MeshBuilder::EllipseOutline(std::vector<Vector2>& out, Vector2 c, Vector2 size, float pixelScale) {
    Vector2 r{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // The larger radius sets the count, so the flatter parts of a long ellipse stay smooth.
    int seg = ArcSegments(std::max(r.x, r.y) * pixelScale, 360.0f);
    AppendArc(out, c, r, 0.0f, 360.0f, seg);
    out.pop_back();  // the closing point repeats the first
}

void MeshBuilder::CapsuleOutline(std::vector<Vector2>& out, Vector2 c, Vector2 size, float pixelScale) {
    float w = std::fabs(size.x), h = std::fabs(size.y);
    // A size of 10 by 4 gives a radius of 2 and cap centres 3 either side of the middle. With
    // equal sides both centres meet and the outline is a circle.
    if (w >= h) {
        float r = h * 0.5f;
        int seg = ArcSegments(r * pixelScale, 180.0f);
        AppendArc(out, {c.x + w * 0.5f - r, c.y}, {r, r}, -90.0f, 90.0f, seg);
        AppendArc(out, {c.x - w * 0.5f + r, c.y}, {r, r}, 90.0f, 270.0f, seg);
    } else {
        float r = w * 0.5f;
        int seg = ArcSegments(r * pixelScale, 180.0f);
        AppendArc(out, {c.x, c.y + h * 0.5f - r}, {r, r}, 0.0f, 180.0f, seg);
        AppendArc(out, {c.x, c.y - h * 0.5f + r}, {r, r}, 180.0f, 360.0f, seg);
    }
}

}  // namespace engine
