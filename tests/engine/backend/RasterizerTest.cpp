// Our triangle rasteriser: tiles drawn in parallel give the picture of one thread,
// shared edges are covered exactly once, and bad geometry is skipped, not drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/backend/SurfaceRasterizer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int W = 300, H = 200;  // not a whole number of tiles either way

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Target() { SDL_FreeSurface(surface); }
    std::uint32_t At(int x, int y) const { return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFF); }
};

Vertex V(float x, float y, Color32 c) { return {x, y, c, 0.0f, 0.0f}; }

// A frame that crosses tile borders everywhere: a fan of translucent and opaque
// triangles of every slope, soft-edged slivers, a clipped part and a huge one.
void DrawBusyFrame(SurfaceRasterizer& r) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    const float cx = 151.3f, cy = 97.7f;
    for (int i = 0; i < 40; ++i) {
        float a0 = static_cast<float>(i) * 0.157f, a1 = a0 + 0.15f;
        int base = static_cast<int>(v.size());
        auto c = static_cast<std::uint8_t>(40 + i * 5);
        v.push_back(V(cx, cy, Color32(c, 90, 200, 255)));
        v.push_back(V(cx + 140.0f * std::cos(a0), cy + 140.0f * std::sin(a0), Color32(c, 200, 20, i % 2 ? 128 : 255)));
        v.push_back(V(cx + 140.0f * std::cos(a1), cy + 140.0f * std::sin(a1), Color32(250, c, 90, 0)));
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    int base = static_cast<int>(v.size());
    v.push_back(V(-2.0e7f, -3000.0f, Color32(10, 10, 10, 60)));
    v.push_back(V(9000.0f, 40.0f, Color32(10, 10, 10, 60)));
    v.push_back(V(20.0f, 7000.0f, Color32(10, 10, 10, 60)));
    idx.insert(idx.end(), {base, base + 1, base + 2});
    r.BeginFrame(W, H, Color(0.2f, 0.3f, 0.4f, 1.0f));
    r.DrawGeometry(nullptr, v, idx);
    RectInt clip{70, 33, 120, 101};
    r.SetClip(&clip);
    std::vector<Vertex> sliver = {V(0.0f, 10.0f, Color32(255, 255, 255, 200)), V(300.0f, 190.0f, Color32(255, 255, 255, 200)),
                                  V(300.0f, 191.2f, Color32(255, 255, 255, 0))};
    r.DrawGeometry(nullptr, sliver, std::vector<int>{0, 1, 2});
    r.SetClip(nullptr);
    r.EndFrame();
}

TEST(RasterizerTest, TilesOnManyThreadsDrawWhatOneThreadDraws) {
    Target one, many;
    SurfaceRasterizer single(one.surface, nullptr, 1), parallel(many.surface, nullptr, 6);
    ASSERT_EQ(single.threads(), 1);
    ASSERT_GT(parallel.threads(), 1);
    DrawBusyFrame(single);
    DrawBusyFrame(parallel);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += one.At(x, y) != many.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // The frame was drawn at all, over the clear colour.
    EXPECT_NE(one.At(151, 97), one.At(2, 198));
    EXPECT_EQ(single.trianglesBinned(), parallel.trianglesBinned());
}

// A frame big enough to be sorted into tiles in several shares still draws in
// submission order: of thousands of opaque triangles over the same pixels, the
// last one shows, wherever the shares were cut.
TEST(RasterizerTest, ABigFrameKeepsItsOrderAcrossSortingShares) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(Str(threads, " threads"));
        Target t;
        SurfaceRasterizer r(t.surface, nullptr, threads);
        std::vector<Vertex> v;
        std::vector<int> idx;
        const int count = 50001;
        for (int i = 0; i < count; ++i) {
            auto c = Color32(static_cast<std::uint8_t>(i % 251), static_cast<std::uint8_t>(i / 251), 7);
            float x = i % 2 ? 150.0f : 0.0f;  // two piles, in different tiles
            int base = static_cast<int>(v.size());
            v.insert(v.end(), {V(x, 0, c), V(x + 24.0f, 0, c), V(x, 24.0f, c)});
            idx.insert(idx.end(), {base, base + 1, base + 2});
        }
        r.BeginFrame(W, H, Color::black());
        // Split over two calls as well, the second starting inside a share.
        std::size_t half = idx.size() / 2 - (idx.size() / 2) % 3;
        r.DrawGeometry(nullptr, v, std::span<const int>(idx.data(), half));
        r.DrawGeometry(nullptr, v, std::span<const int>(idx.data() + half, idx.size() - half));
        r.EndFrame();
        auto expect = [&](int last, int x, int y) {
            std::uint32_t want = 0xFF000000u | static_cast<std::uint32_t>((last % 251) << 16 | (last / 251) << 8 | 7);
            EXPECT_EQ(t.At(x, y), want) << "at " << x << "," << y;
        };
        expect(count - 1, 10, 10);    // the last even one
        expect(count - 2, 160, 10);   // the last odd one
        EXPECT_EQ(r.trianglesBinned(), static_cast<std::uint64_t>(count));
    }
}

// Two translucent triangles sharing a diagonal, in both windings and at offsets
// that put pixel centres exactly on the shared edge: every pixel of the square is
// blended once, none twice, none left out.
TEST(RasterizerTest, ASharedEdgeIsCoveredExactlyOnce) {
    struct Case {
        float x0, y0, size;
        bool flipWinding;
    };
    for (Case c : {Case{10.0f, 10.0f, 64.0f, false}, Case{10.5f, 10.5f, 64.0f, true}, Case{60.25f, 3.75f, 90.0f, false},
                   Case{100.0f, 50.5f, 33.0f, true}}) {
        SCOPED_TRACE(Str(c.x0, ",", c.y0, " size ", c.size));
        Target t;
        SurfaceRasterizer r(t.surface, nullptr, 3);
        const Color32 half(255, 0, 0, 128);
        std::vector<Vertex> v = {V(c.x0, c.y0, half), V(c.x0 + c.size, c.y0, half), V(c.x0 + c.size, c.y0 + c.size, half),
                                 V(c.x0, c.y0 + c.size, half)};
        std::vector<int> idx = c.flipWinding ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
        r.BeginFrame(W, H, Color::black());
        r.DrawGeometry(nullptr, v, idx);
        r.EndFrame();
        const int once = (255 * 128 + 127) / 255;
        int inside = 0, wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                bool in = px >= c.x0 && px < c.x0 + c.size && py >= c.y0 && py < c.y0 + c.size;
                inside += in ? 1 : 0;
                wrong += t.Red(x, y) != (in ? once : 0) ? 1 : 0;
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(wrong, 0);
    }
}

// The vertices and indices given to DrawGeometry may be the caller's scratch: the
// frame is drawn from copies even when the caller has reused them before EndFrame.
TEST(RasterizerTest, GeometryIsKeptUntilTheFrameIsDrawn) {
    Target t;
    SurfaceRasterizer r(t.surface, nullptr, 2);
    r.BeginFrame(W, H, Color::black());
    {
        std::vector<Vertex> v = {V(0, 0, Color32(255, 0, 0)), V(100, 0, Color32(255, 0, 0)), V(0, 100, Color32(255, 0, 0))};
        std::vector<int> idx = {0, 1, 2};
        r.DrawGeometry(nullptr, v, idx);
        v.assign(3, V(0, 0, Color32(0, 0, 0)));
        idx.assign(3, 0);
    }
    r.EndFrame();
    EXPECT_EQ(t.Red(10, 10), 255);
    EXPECT_EQ(t.Red(90, 90), 0);
}

// Triangles with indices outside their vertices, or corners that are not numbers,
// are left out; the rest of the frame is drawn.
TEST(RasterizerTest, BadTrianglesAreSkipped) {
    Target t;
    SurfaceRasterizer r(t.surface, nullptr, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Color32 red(255, 0, 0);
    std::vector<Vertex> v = {V(0, 0, red), V(50, 0, red), V(0, 50, red), V(nan, 10, red), V(inf, 10, red), V(10, -inf, red)};
    std::vector<int> idx = {0, 1, 7, -1, 1, 2, 3, 1, 2, 4, 1, 2, 5, 0, 1, 0, 1, 2, 0, 1};  // a trailing pair too
    r.BeginFrame(W, H, Color::black());
    r.DrawGeometry(nullptr, v, idx);
    r.EndFrame();
    EXPECT_EQ(r.trianglesBinned(), 1u);
    EXPECT_EQ(t.Red(5, 5), 255);
    EXPECT_EQ(t.Red(200, 150), 0);
}

}  // namespace
