// Shape art and the per-renderer properties that change it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/ShapeMeshCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The average colour of the vertices a renderer produced, weighted by alpha.
Color AverageColor(const DrawList& list, const DrawItem& item) {
    double r = 0, g = 0, b = 0, w = 0;
    for (int i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i) {
        const Vertex& v = list.mesh.vertices[static_cast<std::size_t>(list.mesh.indices[static_cast<std::size_t>(i)])];
        double a = v.color.a / 255.0;
        r += v.color.r / 255.0 * a;
        g += v.color.g / 255.0 * a;
        b += v.color.b / 255.0 * a;
        w += a;
    }
    return w > 0 ? Color(static_cast<float>(r / w), static_cast<float>(g / w), static_cast<float>(b / w), 1.0f) : Color::clear();
}

TEST(ShapeArtTest, LoadTurnsAPlankFromWoodToRed) {
    Runtime rt;
    GameObject* relaxed = GameObject::Create("relaxed");
    GameObject* loaded = GameObject::Create("loaded");
    loaded->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    for (GameObject* go : {relaxed, loaded}) go->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Shapes/Plank");
    loaded->GetComponent<SpriteRenderer>()->SetProperty(PROPERTY_LOAD, 1.0f);
    const DrawList& list = RenderSystem::Get().Build();
    ASSERT_EQ(list.items.size(), 2u);
    Color wood = AverageColor(list, list.items[0]);
    Color red = AverageColor(list, list.items[1]);
    EXPECT_GT(red.r - red.g, wood.r - wood.g + 0.2f);  // clearly redder
    EXPECT_GT(wood.g, red.g);
}

TEST(ShapeArtTest, PaintRulesPerLayer) {
    ShapeLayer load;
    load.paint = Paint::Load;
    load.color = Palette::WOOD;
    load.loadColor = Palette::ALARM;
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
    EXPECT_EQ(ShapeArt::Resolve(load, paint), Color::Lerp(Palette::WOOD, Palette::ALARM, 0.5f) * paint.tint);
    EXPECT_EQ(ShapeArt::Resolve(highlight, paint), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(ShapeArt::Resolve(fixed, paint), Color(0.2f, 0.4f, 0.6f, 0.5f));
    paint.highlight.reset();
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
        float yTop = 1e9f, yBottom = -1e9f;
        for (const Vertex& v : list.mesh.vertices) {
            yTop = std::min(yTop, v.y);
            yBottom = std::max(yBottom, v.y);
        }
        float band = (yBottom - yTop) * 0.1f;
        int top = 0, bottom = 0;
        for (const Vertex& v : list.mesh.vertices) {
            if (v.y < yTop + band) top = std::max(top, static_cast<int>(v.color.a));
            if (v.y > yBottom - band) bottom = std::max(bottom, static_cast<int>(v.color.a));
        }
        return std::pair<int, int>{top, bottom};
    };
    EXPECT_EQ(alphaRange(0.0f), (std::pair<int, int>{255, 255}));
    EXPECT_EQ(alphaRange(0.5f), (std::pair<int, int>{0, 255}));
    sr->SetProperty(PROPERTY_LEVEL, 1.0f);
    const DrawList& gone = RenderSystem::Get().Build();
    for (const Vertex& v : gone.mesh.vertices) EXPECT_EQ(v.color.a, 0);
}

TEST(ShapeArtTest, SlicedPlankKeepsItsThicknessWhenLengthened) {
    Runtime rt;
    GameObject* go = GameObject::Create("long plank");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("Shapes/Plank");
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {3.0f, 0.2f};
    const DrawList& list = RenderSystem::Get().Build();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : list.mesh.vertices) {
        if (v.color.a == 0) continue;
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    float ppu = RenderSystem::Get().view().pixelsPerUnit;
    EXPECT_NEAR((x1 - x0) / ppu, 3.0f + 0.015f, 0.05f);  // the shadow adds a sliver
    EXPECT_LT((y1 - y0) / ppu, 0.3f);
    EXPECT_NEAR(sr->bounds().width, 3.0f, 1e-4f);
}

TEST(ShapeArtTest, FilledPolygonsCoverTheirArea) {
    // A concave L shape: ear clipping must cover exactly its area.
    std::vector<Vector2> l{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    MeshBuilder mesh;
    mesh.FillPolygon(l, Color32(255, 255, 255), 0.0f);
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const Vertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const Vertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 300.0f, 1e-3f);
}

TEST(ShapeArtTest, SpritesLoadOnceAndAMissingOneWarnsOnce) {
    Runtime rt;
    EXPECT_EQ(Sprite::Load("Shapes/Gem"), Sprite::Load("Shapes/Gem"));
    EXPECT_TRUE(Sprite::Load("Shapes/Gem")->isShape());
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
    for (Vector2& p : outline) p = toScreen.Apply(p);
    mesh.FillPolygon(outline, colors[0], 1.0f);
    // Thin enough to be fainter than its colour at the smaller scales.
    std::vector<Vector2> line = {toScreen.Apply({-0.3f, 0.0f}), toScreen.Apply({0.2f, 0.05f})};
    mesh.Stroke(line, 0.02f * pixelScale, colors[1], false, true, 1.0f);
}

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
        if (c.mirrored) m = Affine2{1, 0, 0, -1, 0, 0} * m;
        ShapeMeshCache cache;
        MeshBuilder cached, fresh;
        ASSERT_TRUE(cache.Draw(cached, m, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
        DrawSample(fresh, m, ScaleOf(m), colors);
        ASSERT_EQ(cached.indices, fresh.indices);
        ASSERT_EQ(cached.vertices.size(), fresh.vertices.size());
        for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
            EXPECT_NEAR(cached.vertices[i].x, fresh.vertices[i].x, 0.01f) << "vertex " << i;
            EXPECT_NEAR(cached.vertices[i].y, fresh.vertices[i].y, 0.01f) << "vertex " << i;
            // Lines thinner than a pixel fade; the cached fade may round one step apart.
            Color32 a = cached.vertices[i].color, b = fresh.vertices[i].color;
            EXPECT_EQ(a.WithAlpha(0), b.WithAlpha(0)) << "vertex " << i;
            EXPECT_NEAR(a.a, b.a, 1) << "vertex " << i;
        }
    }
}

// A stretched or sheared mapping would change soft edges' widths: not cached.
TEST(ShapeMeshCacheTest, RefusesMappingsThatAreNotRotationsAndUniformScales) {
    const std::vector<Color32> colors(2);
    ShapeMeshCache cache;
    MeshBuilder mesh;
    EXPECT_FALSE(cache.Draw(mesh, Affine2{100, 0, 0, 50, 0, 0}, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
    EXPECT_FALSE(cache.Draw(mesh, Affine2{100, 30, 0, 100, 0, 0}, {1.0f, 1.0f}, 3, nullptr, 2, colors, DrawSample));
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(cache.size(), 0u);
}

// A swaying, loaded plank reuses one tessellation; a longer plank needs its own.
TEST(ShapeMeshCacheTest, APlankIsTessellatedOncePerSizeWhateverItsLoadAndAngle) {
    ShapeArt art = ShapeLibrary::Plank();
    const Affine2 camera{60, 0, 0, -60, 540, 960};
    auto draw = [&](float degrees, float load, Vector2 size) {
        MeshBuilder mesh;
        ArtPaint paint;
        paint.load = load;
        art.Draw(mesh, camera * Affine2::TRS({1.0f, 2.0f}, degrees, {1.0f, 1.0f}), paint, size);
        return mesh;
    };
    MeshBuilder relaxed = draw(0.0f, 0.0f, {1.1f, 0.2f});
    MeshBuilder loaded = draw(12.0f, 1.0f, {1.1f, 0.2f});
    EXPECT_EQ(art.meshCache.size(), 1u);
    ASSERT_EQ(relaxed.vertices.size(), loaded.vertices.size());
    int recoloured = 0;
    for (std::size_t i = 0; i < loaded.vertices.size(); ++i) {
        recoloured += relaxed.vertices[i].color != loaded.vertices[i].color ? 1 : 0;
    }
    EXPECT_GT(recoloured, 0);
    MeshBuilder loadedAgain = draw(12.0f, 1.0f, {1.1f, 0.2f});
    ASSERT_EQ(loadedAgain.vertices.size(), loaded.vertices.size());
    EXPECT_EQ(loadedAgain.vertices[5].x, loaded.vertices[5].x);
    EXPECT_EQ(loadedAgain.vertices[5].color, loaded.vertices[5].color);

    draw(0.0f, 0.0f, {1.5f, 0.2f});
    EXPECT_EQ(art.meshCache.size(), 2u);
    ShapeArt copy = art;
    EXPECT_EQ(copy.meshCache.size(), 0u);
    art.Add(ShapeLayer{});
    EXPECT_EQ(art.meshCache.size(), 0u);
}
