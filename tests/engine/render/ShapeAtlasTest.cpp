// Shape art baked into the shape atlas: a baked draw is one quad that looks like
// the triangles it replaces, the atlas packs and recycles its pages without
// handing out a region twice, and textures painted later reach their readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/ShapeBuilders.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleRaster.h"

using namespace engine;
using namespace engine::shapes;

namespace {

constexpr int SIZE = 160;
constexpr std::uint32_t BACKGROUND = 0xFF5080B0u;

// A plank-like art with every kind of paint: a soft fixed shadow, a body that
// follows "_Load", a tinted stripe, a line, and a kept hole.
ShapeArt TestArt() {
    ShapeArt art;
    art.size = {1.0f, 0.25f};
    art.Add(Shadow(ShapeKind::RoundedRect, {0.02f, -0.04f}, {1.0f, 0.25f}, 0.08f));
    art.Add(LoadLayer(ShapeKind::RoundedRect, {}, {1.0f, 0.25f}, Color::Hex(0x8A5A2B), Color::Hex(0xB0302A), 0.08f));
    art.Add(Layer(ShapeKind::RoundedRect, {0.0f, 0.05f}, {0.9f, 0.05f}, Color::Hex(0xE8C08A), 0.02f));
    art.Add(Line({{-0.3f, -0.03f}, {0.2f, -0.03f}}, 0.02f, Color::Hex(0x5A3A1B)));
    art.Add(Kept(Layer(ShapeKind::Ellipse, {0.4f, 0.0f}, {0.08f, 0.08f}, Color::Hex(0x3A2A1B))));
    return art;
}

std::vector<std::uint32_t> Rasterize(const MeshBuilder& mesh) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIZE) * SIZE, BACKGROUND);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        RasterTriangle(mesh.vertices[static_cast<std::size_t>(mesh.indices[t])],
                       mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 1])],
                       mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 2])], mesh.texture, 0, 0, SIZE, SIZE,
                       pixels.data(), SIZE);
    }
    return pixels;
}

struct Difference {
    double mean = 0.0;  // per channel, over pixels either drawing touched
    int worst = 0;      // the largest channel difference
    int touched = 0;
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Difference d;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == BACKGROUND && b[i] == BACKGROUND) continue;
        ++d.touched;
        for (int shift : {0, 8, 16}) {
            int delta = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            sum += delta;
            d.worst = std::max(d.worst, delta);
        }
    }
    d.mean = d.touched ? sum / (3.0 * d.touched) : 0.0;
    return d;
}

class ShapeAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShapeAtlas::Shared().Reset();
        ShapeAtlas::Shared().BeginFrame();
    }
    void TearDown() override { ShapeAtlas::Shared().Reset(); }
};

struct LookCase {
    const char* name;
    float degrees;
    Vector2 scale;  // pixels per art unit along the art's axes (negative y: mirrored)
    Color tint;
    float load;
};

// The bake is drawn at the nearest sixteenth of an octave and filtered onto the
// screen, so a baked picture is a shade softer than its triangles: edge pixels
// differ by a part of their contrast, the mean by about 1% (3.5 of 255 allowed).
// Inside a flat area the colour is the same within 3 levels, with "_Load" rounded
// to its steps of 1/32 on the baked side. A fading sprite fades as one
// picture instead of layer by layer (its shadow no longer shows through its
// body), which the looser mean for it allows.
TEST_F(ShapeAtlasTest, ABakedDrawIsOneQuadThatLooksLikeItsTriangles) {
    const LookCase cases[] = {
        {"level", 0.0f, {120.0f, 120.0f}, Color::white(), 0.0f},
        {"turned and loaded", 33.0f, {110.0f, 110.0f}, Color::white(), 0.63f},
        {"mirrored", 160.0f, {100.0f, -100.0f}, Color::white(), 1.0f},
        {"stretched along its length", 12.0f, {140.0f, 90.0f}, Color::white(), 0.3f},
        {"tinted and fading", -20.0f, {115.0f, 115.0f}, Color(0.6f, 1.0f, 0.7f, 0.6f), 0.5f},
    };
    const ShapeArt art = TestArt();
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.degrees * 3.14159265f / 180.0f;
        const Affine2 toScreen{c.scale.x * std::cos(r), -c.scale.y * std::sin(r), -c.scale.x * std::sin(r),
                               -c.scale.y * std::cos(r), SIZE * 0.5f, SIZE * 0.5f};
        ArtPaint paint;
        paint.tint = c.tint;
        paint.load = c.load;

        MeshBuilder triangles;
        art.Draw(triangles, toScreen, paint);
        MeshBuilder baked;
        baked.bakeArt = true;
        art.Draw(baked, toScreen, paint);
        EXPECT_EQ(baked.texture, nullptr) << "a look is baked only when asked for again";
        ShapeAtlas::Shared().BeginFrame();
        baked.Clear();
        art.Draw(baked, toScreen, paint);

        ASSERT_NE(baked.texture, nullptr);
        EXPECT_EQ(baked.indexCount(), 6);
        EXPECT_GT(triangles.indexCount(), 100);
        const std::vector<std::uint32_t> a = Rasterize(triangles), b = Rasterize(baked);
        const Difference d = Compare(a, b);
        EXPECT_GT(d.touched, 1500);
        EXPECT_LE(d.mean, c.tint.a < 1.0f ? 8.0 : 3.5);
        EXPECT_LE(d.worst, 110);
        // Inside the body, away from every edge, the colour itself.
        if (c.tint.a == 1.0f) {
            const Vector2 inside = toScreen.Apply({-0.15f, -0.07f});
            const std::size_t at = static_cast<std::size_t>(inside.y) * SIZE + static_cast<std::size_t>(inside.x);
            for (int shift : {0, 8, 16}) {
                EXPECT_NEAR(static_cast<int>((a[at] >> shift) & 0xFF), static_cast<int>((b[at] >> shift) & 0xFF), 3);
            }
        }
    }
}

TEST_F(ShapeAtlasTest, LoadsWithinOneStepShareABakeAndFartherOnesDoNot) {
    const ShapeArt art = TestArt();
    const Affine2 toScreen{100.0f, 0.0f, 0.0f, -100.0f, 80.0f, 80.0f};
    auto uvOf = [&](float load) {
        ArtPaint paint;
        paint.load = load;
        MeshBuilder mesh;
        mesh.bakeArt = true;
        for (int frame = 0; frame < 2; ++frame) {
            ShapeAtlas::Shared().BeginFrame();
            mesh.Clear();
            art.Draw(mesh, toScreen, paint);
        }
        return std::pair{mesh.vertices.at(0).u, mesh.vertices.at(0).v};
    };
    EXPECT_EQ(uvOf(0.500f), uvOf(0.510f));
    EXPECT_NE(uvOf(0.500f), uvOf(0.700f));
    EXPECT_EQ(art.textureCache.size(), 2u);
    EXPECT_EQ(ShapeAtlas::Shared().bakes(), 2u);
}

TEST_F(ShapeAtlasTest, SkewsDissolvesAndASpentAllowanceFallBackToTrianglesUntilALaterFrame) {
    const ShapeArt art = TestArt();
    const Affine2 upright{100.0f, 0.0f, 0.0f, -100.0f, 80.0f, 80.0f};
    auto quads = [&](const Affine2& m, ArtPaint paint) {
        MeshBuilder mesh;
        mesh.bakeArt = true;
        art.Draw(mesh, m, paint);
        ShapeAtlas::Shared().BeginFrame();
        mesh.Clear();
        art.Draw(mesh, m, paint);
        return mesh.indexCount() == 6;
    };
    EXPECT_FALSE(quads({100.0f, 40.0f, 0.0f, -100.0f, 80.0f, 80.0f}, {}));  // skewed
    ArtPaint dissolving;
    dissolving.level = 0.5f;
    EXPECT_FALSE(quads(upright, dissolving));

    // Seen a frame ago, so due now, but the allowance is spent first.
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    auto drawn = [&]() {
        MeshBuilder mesh;
        mesh.bakeArt = true;
        art.Draw(mesh, upright, {});
        return mesh.indexCount() == 6;
    };
    EXPECT_FALSE(drawn());
    atlas.BeginFrame();
    while (atlas.CanBake(1, 1)) ASSERT_TRUE(atlas.Allocate(8, 8));
    EXPECT_FALSE(drawn());
    atlas.BeginFrame();
    EXPECT_TRUE(drawn());
}

TEST_F(ShapeAtlasTest, ALookThatChangesEveryFrameStaysTrianglesUntilItHoldsStill) {
    const ShapeArt art = TestArt();
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    auto drawAt = [&](float scale) {
        atlas.BeginFrame();
        MeshBuilder mesh;
        mesh.bakeArt = true;
        art.Draw(mesh, {scale, 0.0f, 0.0f, -scale, 80.0f, 80.0f}, {});
        return mesh.indexCount() == 6;
    };
    // Growing by a tenth a frame, as a popup's entrance does.
    for (float scale = 20.0f; scale < 120.0f; scale *= 1.1f) EXPECT_FALSE(drawAt(scale)) << scale;
    EXPECT_EQ(atlas.bakes(), 0u);
    EXPECT_FALSE(drawAt(120.0f));
    EXPECT_TRUE(drawAt(120.0f));
    EXPECT_TRUE(drawAt(120.0f));
    EXPECT_EQ(atlas.bakes(), 1u);
    // A step larger, the bake at 120 stands in until the new size has held a while.
    const float stepUp = 120.0f * std::exp2(1.0f / ShapeTextureCache::SCALE_STEPS_PER_OCTAVE);
    for (int frame = 1; frame < ShapeTextureCache::SETTLE_FRAMES_NEARBY; ++frame) EXPECT_TRUE(drawAt(stepUp));
    EXPECT_EQ(atlas.bakes(), 1u);
    EXPECT_TRUE(drawAt(stepUp));
    EXPECT_EQ(atlas.bakes(), 2u);
}

TEST_F(ShapeAtlasTest, AnItemAlreadyDrawingFromAnotherTextureGetsTriangles) {
    const ShapeArt art = TestArt();
    auto other = Texture::Create(1, 1, {255, 255, 255, 255});
    MeshBuilder mesh;
    mesh.bakeArt = true;
    const Affine2 toScreen{100.0f, 0.0f, 0.0f, -100.0f, 80.0f, 80.0f};
    art.Draw(mesh, toScreen, {});
    ShapeAtlas::Shared().BeginFrame();
    mesh.Clear();
    mesh.texture = other.get();
    art.Draw(mesh, toScreen, {});
    EXPECT_EQ(mesh.texture, other.get());
    EXPECT_GT(mesh.indexCount(), 6);
}

bool Overlap(const ShapeAtlas::Region& a, const ShapeAtlas::Region& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(ShapeAtlasTest, RegionsNeverOverlapAndAFullAtlasEmptiesThePageUsedLongestAgo) {
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    std::vector<ShapeAtlas::Region> regions;
    // Two large blocks a frame, until every page is full.
    while (atlas.pages() < ShapeAtlas::MAX_PAGES || atlas.recycles() == 0) {
        atlas.BeginFrame();
        for (int i = 0; i < 2; ++i) {
            std::optional<ShapeAtlas::Region> r = atlas.Allocate(300, 290 + i * 7);
            ASSERT_TRUE(r);
            if (atlas.recycles() > 0) break;
            regions.push_back(*r);
        }
        ASSERT_LT(regions.size(), 100u);
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_GE(regions[i].x, 0);
        EXPECT_LE(regions[i].x + regions[i].width, ShapeAtlas::PAGE_WIDTH);
        EXPECT_LE(regions[i].y + regions[i].height, ShapeAtlas::PAGE_HEIGHT);
        // The white corner is nobody's.
        EXPECT_FALSE(regions[i].x < ShapeAtlas::WHITE_SIDE && regions[i].y < ShapeAtlas::WHITE_SIDE);
        for (std::size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(Overlap(regions[i], regions[j]));
    }
    // Page 0 was filled first and not drawn from since: it was the one emptied.
    for (const ShapeAtlas::Region& r : regions) EXPECT_EQ(atlas.Use(r), r.page != 0) << r.page;
}

TEST_F(ShapeAtlasTest, APageDrawnFromThisFrameIsNeverEmptiedForAnother) {
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    std::vector<ShapeAtlas::Region> regions;
    // Every frame draws from everything baked so far, then asks for one more.
    for (;;) {
        atlas.BeginFrame();
        for (const ShapeAtlas::Region& r : regions) ASSERT_TRUE(atlas.Use(r));
        std::optional<ShapeAtlas::Region> r = atlas.Allocate(ShapeAtlas::MAX_BAKE_SIDE, ShapeAtlas::MAX_BAKE_SIDE);
        if (!r) break;
        regions.push_back(*r);
        ASSERT_LT(regions.size(), 200u);
    }
    EXPECT_EQ(atlas.pages(), ShapeAtlas::MAX_PAGES);
    EXPECT_EQ(atlas.recycles(), 0u);
    for (const ShapeAtlas::Region& r : regions) EXPECT_TRUE(atlas.Use(r));
    // A frame later, with nothing drawn yet, the oldest page makes room.
    atlas.BeginFrame();
    EXPECT_TRUE(atlas.Allocate(ShapeAtlas::MAX_BAKE_SIDE, ShapeAtlas::MAX_BAKE_SIDE));
    EXPECT_EQ(atlas.recycles(), 1u);
}

TEST_F(ShapeAtlasTest, EveryPageKeepsAWhiteCornerForUntexturedTriangles) {
    ShapeAtlas& atlas = ShapeAtlas::Shared();
    std::optional<ShapeAtlas::Region> r = atlas.Allocate(10, 10);
    ASSERT_TRUE(r);
    const std::vector<std::uint8_t>& px = atlas.page(r->page).pixels();
    ASSERT_FALSE(px.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px[static_cast<std::size_t>(i)], 255);
    // Just outside the corner, clear.
    EXPECT_EQ(px[static_cast<std::size_t>(ShapeAtlas::WHITE_SIDE) * 4 + 3], 0);
}

TEST(TextureTest, PaintedAreasReachReadersInOrderOnlyOnceRead) {
    auto t = Texture::CreateBlank(8, 4);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->revision(), 0u);
    int runs = 0;
    auto fill = [&runs](std::uint8_t value) {
        return [&runs, value](std::uint8_t* rgba, int) {
            ++runs;
            rgba[0] = value;
        };
    };
    t->Paint({1, 1, 1, 1}, fill(10));
    t->Paint({1, 1, 1, 1}, fill(20));
    t->Paint({5, 1, 2, 2}, fill(30));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(t->revision(), 3u);
    auto changed = [&](std::uint64_t since) {
        std::vector<RectInt> areas;
        t->TakeChanges(since, [&](RectInt area, const std::uint8_t*, int) { areas.push_back(area); });
        return areas;
    };
    EXPECT_EQ(changed(0), (std::vector<RectInt>{{1, 1, 6, 2}}));
    EXPECT_EQ(changed(2), (std::vector<RectInt>{{5, 1, 2, 2}}));
    EXPECT_TRUE(changed(3).empty());
    const std::vector<std::uint8_t>& px = t->pixels();
    EXPECT_EQ(runs, 3);
    ASSERT_EQ(px.size(), 8u * 4u * 4u);
    EXPECT_EQ(px[(8 + 1) * 4], 20);  // the later painter wins
    EXPECT_EQ(px[(8 + 5) * 4], 30);
    t->pixels();
    EXPECT_EQ(runs, 3);
    // Longer ago than the changes kept, or never: the whole texture.
    for (int i = 0; i < 300; ++i) t->Paint({0, 0, 1, 1}, [](std::uint8_t*, int) {});
    EXPECT_EQ(changed(1), (std::vector<RectInt>{{0, 0, 8, 4}}));
    EXPECT_EQ(changed(Texture::NEVER), (std::vector<RectInt>{{0, 0, 8, 4}}));
}

}  // namespace
