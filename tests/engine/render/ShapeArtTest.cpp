// Shape art and the per-renderer properties that change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Checks the colours and triangles that shape art turns into, from paint rules and dissolving to
// polygon fills and cached meshes. Paint and fill tests call ShapeArt and MeshBuilder directly,
// while those that involve sprites start a Runtime and read the frame that RenderSystem builds.
// For the mesh cache, DrawSample serves both as the callback given to the cache and as the
// reference drawn straight into a mesh, so any difference between the two comes from the caching.
TEST(ShapeArtTest, PaintRulesPerLayer) {
    ShapeLayer load;
    load.paint = Paint::Load;
    load.color = Color::Hex(0xD9A066);
    load.loadColor = Color::Hex(0xE8473B);
    ShapeLayer highlight;
    highlight.paint = Paint::Highlight;
    highlight.color = Color::white();
    ShapeLayer fixed;
    fixed.paint = Paint::Fixed;
    fixed.color = Color(0.2f, 0.4f, 0.6f, 1.0f);

    ArtPaint paint;
    paint.tint = Color(1, 1, 1, 0.5f);
    paint.load = 0.5f;
    paint.highlight = Color(0, 1, 0, 1);
    // Load 0.5 mixes the two layer colours equally, and the tint then halves the alpha.
    EXPECT_EQ(ShapeArt::Resolve(load, paint), Color::Lerp(Color::Hex(0xD9A066), Color::Hex(0xE8473B), 0.5f) * paint.tint);
    EXPECT_EQ(ShapeArt::Resolve(highlight, paint), Color(0, 1, 0, 0.5f));
    // Load and highlight leave a fixed layer alone, but the tint's alpha still applies. The tint's
    // colour is white here, so this says nothing about coloured tints.
    EXPECT_EQ(ShapeArt::Resolve(fixed, paint), Color(0.2f, 0.4f, 0.6f, 0.5f));
    paint.highlight.reset();
    // Without a highlight in the paint, the layer falls back to its own colour, white here.
    EXPECT_EQ(ShapeArt::Resolve(highlight, paint), Color(1, 1, 1, 0.5f));
}

TEST(ShapeArtTest, LevelDissolvesFromTheTopDown) {
    Runtime rt;
    GameObject* go = GameObject::Create("fading");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("Shapes/Rect");
    go->transform().SetLocalScale({2.0f, 4.0f, 1.0f});
    // The strongest alpha near the top and near the bottom of the picture.
    auto alphaRange = [&](float level) {
        sr->SetProperty(PROPERTY_LEVEL, level);
        const DrawList& list = RenderSystem::Get().Build();
        // Starting values beyond any screen position, so the first vertex replaces both. Screen y
        // grows downward, which makes the smallest y the top.
        float yTop = 1e9f, yBottom = -1e9f;
        for (const Vertex& v : list.mesh.vertices) {
            yTop = std::min(yTop, v.y);
            yBottom = std::max(yBottom, v.y);
        }
        // Only vertices in the outer tenths of the height are sampled, so the transition in the
        // middle does not affect the result.
        float band = (yBottom - yTop) * 0.1f;
        int top = 0, bottom = 0;
        for (const Vertex& v : list.mesh.vertices) {
            if (v.y < yTop + band) top = std::max(top, static_cast<int>(v.color.a));
            if (v.y > yBottom - band) bottom = std::max(bottom, static_cast<int>(v.color.a));
        }
        return std::pair<int, int>{top, bottom};
    };
    EXPECT_EQ(alphaRange(0.0f), (std::pair<int, int>{255, 255}));
    // Half dissolved: the top tenth is fully transparent while the bottom tenth is still opaque.
    EXPECT_EQ(alphaRange(0.5f), (std::pair<int, int>{0, 255}));
    sr->SetProperty(PROPERTY_LEVEL, 1.0f);
    const DrawList& gone = RenderSystem::Get().Build();
    // Also holds if a fully dissolved sprite yields no vertices, a case in which alphaRange would
    // have no extent to measure.
    for (const Vertex& v : gone.mesh.vertices) EXPECT_EQ(v.color.a, 0);
}

TEST(ShapeArtTest, FilledPolygonsCoverTheirArea) {
    // A concave L shape: ear clipping must cover exactly its area.
    std::vector<Vector2> l{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    MeshBuilder mesh;
    // A feather of 0 adds no soft border, which would otherwise count towards the area.
    mesh.FillPolygon(l, Color32(255, 255, 255), 0.0f);
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const Vertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const Vertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        // Half the cross product of two edges. Taking the absolute value per triangle keeps
        // opposite windings from cancelling, so an overlap pushes the sum above 300 (20 x 10 plus
        // 10 x 10).
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 300.0f, 1e-3f);
}

TEST(ShapeArtTest, SpritesLoadOnceAndAMissingOneWarnsOnce) {
    Runtime rt;
    EXPECT_EQ(Sprite::Load("Shapes/Star"), Sprite::Load("Shapes/Star"));
    EXPECT_TRUE(Sprite::Load("Shapes/Star")->isShape());
    // Capturing begins before the first failed load, as only that one may warn.
    LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/NoSuchThing"), nullptr);
    EXPECT_EQ(Sprite::Load("Sprites/NoSuchThing"), nullptr);
    EXPECT_EQ(log.Count("Sprite 'Sprites/NoSuchThing' not found"), 1);
    EXPECT_EQ(Sprite::Load("../outside"), nullptr);  // never leaves the assets folder
    GameObject* go = GameObject::Create("empty");
    go->AddComponent<SpriteRenderer>();  // no sprite: draws nothing
    EXPECT_TRUE(RenderSystem::Get().Build().items.empty());
}

}  // namespace

namespace {

// A rounded box and a thick line, as a piece of art tessellates them.
void DrawSample(MeshBuilder& mesh, const Affine2& toScreen, float pixelScale, const std::vector<Color32>& colors) {
    std::vector<Vector2> outline;
    MeshBuilder::RoundedRectOutline(outline, {}, {1.0f, 0.2f}, 0.08f, pixelScale);
    // Points are mapped before filling, so the soft edge of 1 is measured in screen pixels and
    // does not grow with the scale.
    for (Vector2& p : outline) p = toScreen.Apply(p);
    mesh.FillPolygon(outline, colors[0], 1.0f);
    // Thin enough to be fainter than its colour at the smaller scales.
    std::vector<Vector2> line = {toScreen.Apply({-0.3f, 0.0f}), toScreen.Apply({0.2f, 0.05f})};
    // The width is scaled by hand because the points are already on screen: at scale 8 it is 0.16
    // pixels, at 120 it is 2.4.
    mesh.Stroke(line, 0.02f * pixelScale, colors[1], false, true, 1.0f);
}

// A uniform scale s gives a determinant of s squared, whatever the rotation, and mirroring only
// makes it negative. A mirrored scale of 60 has -3600, which comes back as 60.
float ScaleOf(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

// The cached triangles, moved into place, are the ones a fresh tessellation makes.
TEST(ShapeMeshCacheTest, CachedTrianglesMatchAFreshTessellation) {
    const std::vector<Color32> colors = {Color32(200, 120, 40, 255), Color32(10, 20, 30, 128)};
    struct Case {
        float degrees, scale;
        bool mirrored;
    };
    for (Case c : {Case{0.0f, 60.0f, true}, Case{37.0f, 60.0f, true}, Case{90.0f, 120.0f, false},
                   Case{211.5f, 8.0f, true}}) {
        SCOPED_TRACE(Str(c.degrees, " degrees at ", c.scale, c.mirrored ? " mirrored" : ""));
        Affine2 m = Affine2::TRS({540.0f, 960.0f}, c.degrees, {c.scale, c.scale});
        // Flips y after the rotation, which turns the determinant negative and reverses the
        // winding of the mapped shapes.
        if (c.mirrored) m = Affine2{1, 0, 0, -1, 0, 0} * m;
        // A new cache for each case, so no entry from an earlier angle or scale can be reused.
        ShapeMeshCache cache;
        MeshBuilder cached, fresh;
        ASSERT_TRUE(cache.Draw(cached, m, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
        DrawSample(fresh, m, ScaleOf(m), colors);
        ASSERT_EQ(cached.indices, fresh.indices);
        // Equal counts are required before the loop indexes both meshes by the same i.
        ASSERT_EQ(cached.vertices.size(), fresh.vertices.size());
        for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
            EXPECT_NEAR(cached.vertices[i].x, fresh.vertices[i].x, 0.01f) << "vertex " << i;
            EXPECT_NEAR(cached.vertices[i].y, fresh.vertices[i].y, 0.01f) << "vertex " << i;
            // Lines thinner than a pixel fade; the cached fade may round one step apart.
            Color32 a = cached.vertices[i].color, b = fresh.vertices[i].color;
            // Clearing alpha on both sides compares red, green and blue exactly; alpha is checked
            // separately with a tolerance of 1.
            EXPECT_EQ(a.WithAlpha(0), b.WithAlpha(0)) << "vertex " << i;
            EXPECT_NEAR(a.a, b.a, 1) << "vertex " << i;
        }
    }
}

// A stretched or sheared mapping would change soft edges' widths: not cached.
TEST(ShapeMeshCacheTest, RefusesMappingsThatAreNotRotationsAndUniformScales) {
    // DrawSample reads colors[0] and colors[1], so two entries are needed even though their values
    // don't matter.
    const std::vector<Color32> colors(2);
    ShapeMeshCache cache;
    MeshBuilder mesh;
    EXPECT_FALSE(cache.Draw(mesh, Affine2{100, 0, 0, 50, 0, 0}, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
    // The diagonal scales agree here, but the 30 tilts one axis so the two no longer meet at a
    // right angle.
    EXPECT_FALSE(cache.Draw(mesh, Affine2{100, 30, 0, 100, 0, 0}, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
    // A refusal leaves the mesh untouched, so a caller can tessellate into it directly, and stores
    // no entry in the cache.
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(cache.size(), 0u);
}

