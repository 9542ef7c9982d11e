#include "engine/render/TriangleRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// An RGBA texture's pixels, read once per triangle.
struct Texels {
    const std::uint8_t* p = nullptr;
    int w = 0, h = 0;
};

// Bilinear sample at u, v (0..1), clamped at the edges, in 8-bit fixed point.
inline void Sample(const Texels& t, float u, float v, float out[4]) {
    float x = std::clamp(u * static_cast<float>(t.w) - 0.5f, 0.0f, static_cast<float>(t.w - 1));
    float y = std::clamp(v * static_cast<float>(t.h) - 0.5f, 0.0f, static_cast<float>(t.h - 1));
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, t.w - 1), y1 = std::min(y0 + 1, t.h - 1);
    int fx = static_cast<int>((x - static_cast<float>(x0)) * 256.0f);
    int fy = static_cast<int>((y - static_cast<float>(y0)) * 256.0f);
    const std::size_t stride = static_cast<std::size_t>(t.w) * 4u;
    const std::uint8_t* r0 = t.p + static_cast<std::size_t>(y0) * stride;
    const std::uint8_t* r1 = t.p + static_cast<std::size_t>(y1) * stride;
    const std::uint8_t* a = r0 + static_cast<std::size_t>(x0) * 4u;
    const std::uint8_t* b = r0 + static_cast<std::size_t>(x1) * 4u;
    const std::uint8_t* c = r1 + static_cast<std::size_t>(x0) * 4u;
    const std::uint8_t* d = r1 + static_cast<std::size_t>(x1) * 4u;
    for (int k = 0; k < 4; ++k) {
        int top = a[k] * 256 + (b[k] - a[k]) * fx;
        int bottom = c[k] * 256 + (d[k] - c[k]) * fx;
        out[k] = static_cast<float>(top * 256 + (bottom - top) * fy) * (1.0f / 65536.0f);
    }
}

// Two channels of a packed texel at once: (a * (256 - f) + b * f) / 256 in the
// bytes 0 and 2 of the result, for f in 0..256.
inline std::uint32_t LerpPairs(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return (((a & 0x00FF00FFu) * (256u - f) + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
}

inline std::uint32_t LerpTexel(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return LerpPairs(a, b, f) | (LerpPairs(a >> 8, b >> 8, f) << 8);
}

// One row of a textured triangle under a single colour, in fixed point: texel
// coordinates in 1/256ths, four texels read as packed words, the colour applied
// once per pixel. Most of a baked quad's pixels are either clear margin (skipped
// at the first look) or opaque.
void StampRow(const Texels& t, float u, float v, float du, float dv, Color32 color, std::uint32_t* out, int count) {
    constexpr float ONE = 65536.0f;  // texel coordinates in 16.16 fixed point
    const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
    const float startX = (u * w - 0.5f) * ONE, startY = (v * h - 0.5f) * ONE;
    const float stepX = du * w * ONE, stepY = dv * h * ONE;
    // Far outside any texture (a corrupt coordinate): left to the clamped ends.
    constexpr float LIMIT = 1.0e9f;
    if (!(std::fabs(startX) < LIMIT && std::fabs(startY) < LIMIT && std::fabs(stepX) * static_cast<float>(count) < LIMIT &&
          std::fabs(stepY) * static_cast<float>(count) < LIMIT))
        return;
    std::int64_t px = static_cast<std::int64_t>(startX), py = static_cast<std::int64_t>(startY);
    const std::int64_t dpx = static_cast<std::int64_t>(stepX), dpy = static_cast<std::int64_t>(stepY);
    const std::int64_t maxX = static_cast<std::int64_t>(t.w - 1) << 16, maxY = static_cast<std::int64_t>(t.h - 1) << 16;
    const auto* texels = reinterpret_cast<const std::uint32_t*>(t.p);
    const bool white = color.r == 255 && color.g == 255 && color.b == 255;
    for (int i = 0; i < count; ++i, px += dpx, py += dpy) {
        const std::int64_t cx = std::clamp<std::int64_t>(px, 0, maxX), cy = std::clamp<std::int64_t>(py, 0, maxY);
        const int x0 = static_cast<int>(cx >> 16), y0 = static_cast<int>(cy >> 16);
        const int x1 = std::min(x0 + 1, t.w - 1), y1 = std::min(y0 + 1, t.h - 1);
        const std::uint32_t* r0 = texels + static_cast<std::ptrdiff_t>(y0) * t.w;
        const std::uint32_t* r1 = texels + static_cast<std::ptrdiff_t>(y1) * t.w;
        const std::uint32_t a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
        // The alpha byte (the fourth in memory) of all four clear: nothing here.
        if (((a | b | c | d) & 0xFF000000u) == 0) continue;
        // Inside a flat colour all four agree, and filtering would change nothing.
        std::uint32_t texel = a;
        if (a != b || a != c || a != d) {
            const auto fx = static_cast<std::uint32_t>((cx >> 8) & 255), fy = static_cast<std::uint32_t>((cy >> 8) & 255);
            texel = LerpTexel(LerpTexel(a, b, fx), LerpTexel(c, d, fx), fy);
        }
        int tr = static_cast<int>(texel & 0xFF), tg = static_cast<int>((texel >> 8) & 0xFF),
            tb = static_cast<int>((texel >> 16) & 0xFF), ta = static_cast<int>(texel >> 24);
        if (color.a != 255) ta = (ta * color.a + 127) / 255;
        if (ta == 0) continue;
        if (!white) {
            tr = (tr * color.r + 127) / 255;
            tg = (tg * color.g + 127) / 255;
            tb = (tb * color.b + 127) / 255;
        }
        out[i] = Blend(out[i], tr, tg, tb, ta);
    }
}

// Where the edge from `top` down to `bottom` crosses the row through py. Both
// triangles sharing an edge compute it from the same two corners in the same
// order, so they agree on it to the last bit and split its pixels exactly.
inline float EdgeX(const Vertex& top, float slope, float py) { return top.x + (py - top.y) * slope; }

// The first pixel whose centre lies at or right of x, kept within [c0 - 1, c1]
// (in floats first, so far-off coordinates never overflow an int).
inline int FirstCentreAtOrAfter(float x, int c0, int c1) {
    float v = std::clamp(x - 0.5f, static_cast<float>(c0 - 1), static_cast<float>(c1));
    int i = static_cast<int>(v);  // v > -1 or v is c0 - 1, so truncation is floor except below zero
    if (static_cast<float>(i) < v) ++i;
    return i;
}

// The same for x well inside the range of an int: truncation goes towards zero,
// which is already the ceiling below zero.
inline int FirstCentreAtOrAfterNear(float x) {
    float v = x - 0.5f;
    int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

// Coordinates within this many pixels of the origin take the quick row set-up.
constexpr float NEAR_RANGE = 4194304.0f;

}  // namespace

void RasterTriangle(const Vertex& p0, const Vertex& p1, const Vertex& p2, const Texture* texture, int cx0, int cy0,
                    int cx1, int cy1, std::uint32_t* pixels, int pitch) {
    if (p0.color.a == 0 && p1.color.a == 0 && p2.color.a == 0) return;
    // Sorted top to bottom (screen y grows downwards).
    const Vertex* v0 = &p0;
    const Vertex* v1 = &p1;
    const Vertex* v2 = &p2;
    if (v1->y < v0->y) std::swap(v0, v1);
    if (v2->y < v1->y) std::swap(v1, v2);
    if (v1->y < v0->y) std::swap(v0, v1);
    const float area = (v1->x - v0->x) * (v2->y - v0->y) - (v1->y - v0->y) * (v2->x - v0->x);
    if (area == 0.0f || !std::isfinite(area)) return;
    // Rows whose centres lie in [top, bottom).
    const int y0 = std::max(cy0, FirstCentreAtOrAfter(v0->y, cy0, cy1));
    const int y1 = std::min(cy1, FirstCentreAtOrAfter(v2->y, cy0, cy1));
    if (y0 >= y1) return;
    const float longSlope = (v2->x - v0->x) / (v2->y - v0->y);
    const float upperSlope = v1->y > v0->y ? (v1->x - v0->x) / (v1->y - v0->y) : 0.0f;
    const float lowerSlope = v2->y > v1->y ? (v2->x - v1->x) / (v2->y - v1->y) : 0.0f;
    // Negative area: the middle corner lies left of the long edge.
    const bool longOnRight = area < 0.0f;

    const bool near = std::min({v0->x, v1->x, v2->x}) > -NEAR_RANGE && std::max({v0->x, v1->x, v2->x}) < NEAR_RANGE;
    const Color32 ca = v0->color, cb = v1->color, cc = v2->color;
    Texels texels;
    if (texture) texels = {texture->pixels().data(), texture->width(), texture->height()};
    if (texture && !texels.p) return;
    const bool flat = !texture && ca == cb && cb == cc;
    // A soft edge: one colour fading out, only its alpha changes across the triangle.
    const bool fade = !texture && !flat && ca.WithAlpha(0) == cb.WithAlpha(0) && cb.WithAlpha(0) == cc.WithAlpha(0);
    // A texture under one colour (baked shape art): only its coordinates vary.
    const bool stamp = texture && ca == cb && cb == cc;
    const std::uint32_t solid = 0xFF000000u | static_cast<std::uint32_t>(ca.r << 16 | ca.g << 8 | ca.b);
    // Colour and texture coordinates are planes over the triangle: their value at
    // the first corner and their steps along x and y.
    float f0[6] = {}, fx[6] = {}, fy[6] = {};
    if (!flat) {
        const float a0[6] = {float(ca.r), float(ca.g), float(ca.b), float(ca.a), v0->u, v0->v};
        const float a1[6] = {float(cb.r), float(cb.g), float(cb.b), float(cb.a), v1->u, v1->v};
        const float a2[6] = {float(cc.r), float(cc.g), float(cc.b), float(cc.a), v2->u, v2->v};
        const float inv = 1.0f / area;
        const float e1x = v1->x - v0->x, e1y = v1->y - v0->y, e2x = v2->x - v0->x, e2y = v2->y - v0->y;
        // A soft edge reads only its alpha plane (most of a busy frame's triangles).
        const int firstPlane = fade ? 3 : stamp ? 4 : 0, endPlane = fade ? 4 : 6;
        for (int k = firstPlane; k < endPlane; ++k) {
            float d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
            f0[k] = a0[k];
            fx[k] = (d1 * e2y - d2 * e1y) * inv;
            fy[k] = (d2 * e1x - d1 * e2x) * inv;
        }
    }

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float xLong = EdgeX(*v0, longSlope, py);
        float xShort = py < v1->y ? EdgeX(*v0, upperSlope, py) : EdgeX(*v1, lowerSlope, py);
        float left = longOnRight ? xShort : xLong, right = longOnRight ? xLong : xShort;
        const int xs = std::max(cx0, near ? FirstCentreAtOrAfterNear(left) : FirstCentreAtOrAfter(left, cx0, cx1));
        const int xe = std::min(cx1, near ? FirstCentreAtOrAfterNear(right) : FirstCentreAtOrAfter(right, cx0, cx1));  // exclusive
        if (xs >= xe) continue;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (flat) {
            if (ca.a == 255) {
                std::fill(row + xs, row + xe, solid);
            } else {
                for (int x = xs; x < xe; ++x) row[x] = Blend(row[x], ca.r, ca.g, ca.b, ca.a);
            }
            continue;
        }
        const float ox = static_cast<float>(xs) + 0.5f - v0->x, oy = py - v0->y;
        if (stamp) {
            StampRow(texels, f0[4] + fx[4] * ox + fy[4] * oy, f0[5] + fx[5] * ox + fy[5] * oy, fx[4], fx[5], ca,
                     row + xs, xe - xs);
            continue;
        }
        if (fade) {
            float al = f0[3] + fx[3] * ox + fy[3] * oy;
            for (int x = xs; x < xe; ++x, al += fx[3]) {
                int ai = std::clamp(static_cast<int>(al + 0.5f), 0, 255);
                if (ai) row[x] = Blend(row[x], ca.r, ca.g, ca.b, ai);
            }
            continue;
        }
        float r = f0[0] + fx[0] * ox + fy[0] * oy;
        float g = f0[1] + fx[1] * ox + fy[1] * oy;
        float bl = f0[2] + fx[2] * ox + fy[2] * oy;
        float al = f0[3] + fx[3] * ox + fy[3] * oy;
        float u = f0[4] + fx[4] * ox + fy[4] * oy;
        float v = f0[5] + fx[5] * ox + fy[5] * oy;
        for (int x = xs; x < xe; ++x, r += fx[0], g += fx[1], bl += fx[2], al += fx[3], u += fx[4], v += fx[5]) {
            float pr = r, pg = g, pb = bl, pa = al;
            if (texture) {
                float t[4];
                Sample(texels, u, v, t);
                pr *= t[0] * (1.0f / 255.0f);
                pg *= t[1] * (1.0f / 255.0f);
                pb *= t[2] * (1.0f / 255.0f);
                pa *= t[3] * (1.0f / 255.0f);
            }
            int ai = std::clamp(static_cast<int>(pa + 0.5f), 0, 255);
            if (ai == 0) continue;
            row[x] = Blend(row[x], std::clamp(static_cast<int>(pr + 0.5f), 0, 255),
                           std::clamp(static_cast<int>(pg + 0.5f), 0, 255), std::clamp(static_cast<int>(pb + 0.5f), 0, 255),
                           ai);
        }
    }
}

}  // namespace engine
