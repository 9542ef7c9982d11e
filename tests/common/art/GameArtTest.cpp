// The game's shape art: a plank under load, sliced, and cached between frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/art/GameArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The average colour a renderer drew, weighted by alpha: of its vertices, or of
// the texels under its quads when its art was baked into a texture.
Color AverageColor(const DrawList& list, const DrawItem& item) {
    // The sums are weighted by alpha and w collects the weights, so transparent vertices do not
    // pull the average. The texture box starts inside out, at 1 for the minimum and 0 for the
    // maximum, so that the first vertex sets both ends.
    double r = 0, g = 0, b = 0, w = 0;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i) {
        const Vertex& v = list.mesh.vertices[static_cast<std::size_t>(list.mesh.indices[static_cast<std::size_t>(i)])];
        u0 = std::min(u0, v.u);
        v0 = std::min(v0, v.v);
        u1 = std::max(u1, v.u);
        v1 = std::max(v1, v.v);
        double a = v.color.a / 255.0;
        r += v.color.r / 255.0 * a;
        g += v.color.g / 255.0 * a;
        b += v.color.b / 255.0 * a;
        w += a;
    }
    // For baked art the vertex colours are only a tint, so the sums start again from the texels. A
    // box without area has no texels to read and leaves the vertex average in place.
    if (item.texture && u1 > u0 && v1 > v0) {
        const Texture& t = *item.texture;
        const std::vector<std::uint8_t>& px = t.pixels();
        r = g = b = w = 0;
        // The box runs from the smallest to the largest coordinate of all the item's quads, so
        // texels lying between quads count too. The casts truncate, and the upper row and column
        // are left out.
        for (int y = static_cast<int>(v0 * t.height()); y < static_cast<int>(v1 * t.height()); ++y) {
            for (int x = static_cast<int>(u0 * t.width()); x < static_cast<int>(u1 * t.width()); ++x) {
                // Texels are stored row by row with four bytes each, alpha last.
                const std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * t.width() + x) * 4;
                double a = p[3] / 255.0;
                r += p[0] / 255.0 * a;
                g += p[1] / 255.0 * a;
                b += p[2] / 255.0 * a;
                w += a;
            }
        }
    }
    // A total weight of zero means nothing visible was drawn; returning clear avoids dividing by
    // zero.
    return w > 0 ? Color(static_cast<float>(r / w), static_cast<float>(g / w), static_cast<float>(b / w), 1.0f) : Color::clear();
}

class GameArtTest : public ::testing::Test {
protected:
    // The shapes must be registered before a test loads "Shapes/Plank" by name or asks for its
    // art.
    void SetUp() override { pw::GameArt::Register(); }
};

TEST_F(GameArtTest, LoadTurnsAPlankFromWoodToRed) {
    Runtime rt;
    GameObject* relaxed = GameObject::Create("relaxed");
    GameObject* loaded = GameObject::Create("loaded");
    loaded->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    for (GameObject* go : {relaxed, loaded}) go->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Shapes/Plank");
    // The load is set on one renderer only, although both load the same sprite name, so it must
    // not leak into the other plank.
    loaded->GetComponent<SpriteRenderer>()->SetProperty(PROPERTY_LOAD, 1.0f);
    const DrawList& list = RenderSystem::Get().Build();
    ASSERT_EQ(list.items.size(), 2u);
    // The items are taken in creation order: 0 is the relaxed plank and 1 the loaded one.
    Color wood = AverageColor(list, list.items[0]);
    Color red = AverageColor(list, list.items[1]);
    // Red minus green measures the hue shift; red alone would also rise if the plank merely got
    // brighter.
    EXPECT_GT(red.r - red.g, wood.r - wood.g + 0.2f);  // clearly redder
    EXPECT_GT(wood.g, red.g);
}

TEST_F(GameArtTest, SlicedPlankKeepsItsThicknessWhenLengthened) {
    Runtime rt;
    GameObject* go = GameObject::Create("long plank");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("Shapes/Plank");
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {3.0f, 0.2f};
    const DrawList& list = RenderSystem::Get().Build();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : list.mesh.vertices) {
        // Fully transparent vertices cannot be seen, and counting them would widen the measured
        // box.
        if (v.color.a == 0) continue;
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // The vertices are in pixels, so the extents are divided by the scale to compare them with
    // sizes in world units.
    float ppu = RenderSystem::Get().view().pixelsPerUnit;
    EXPECT_NEAR((x1 - x0) / ppu, 3.0f + 0.015f, 0.05f);  // the shadow adds a sliver
    EXPECT_LT((y1 - y0) / ppu, 0.3f);
    // The bounds give the requested length alone, without the sliver that the shadow adds to the
    // drawn mesh.
    EXPECT_NEAR(sr->bounds().width, 3.0f, 1e-4f);
}

// A swaying, loaded plank reuses one tessellation; a longer plank needs its own.
TEST_F(GameArtTest, APlankIsTessellatedOncePerSizeWhateverItsLoadAndAngle) {
    ShapeArt art = pw::GameArt::Plank();
    // The camera draws 60 pixels per unit with y turned over, so the plank's position (1, 2) lands
    // at 540 + 60 = 600 and 960 - 120 = 840.
    const Affine2 camera{60, 0, 0, -60, 540, 960};
    // The lambda captures art by reference, so its cache carries over from call to call, while the
    // mesh and paint start fresh each time.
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
    // Equal vertex counts are needed before the loop below can compare the two meshes index by
    // index.
    ASSERT_EQ(relaxed.vertices.size(), loaded.vertices.size());
    int recoloured = 0;
    for (std::size_t i = 0; i < loaded.vertices.size(); ++i) {
        recoloured += relaxed.vertices[i].color != loaded.vertices[i].color ? 1 : 0;
    }
    EXPECT_GT(recoloured, 0);
    MeshBuilder loadedAgain = draw(12.0f, 1.0f, {1.1f, 0.2f});
    ASSERT_EQ(loadedAgain.vertices.size(), loaded.vertices.size());
    // Vertex 5 serves as a sample of the repeated draw, which needs a mesh of at least six
    // vertices.
    EXPECT_EQ(loadedAgain.vertices[5].x, loaded.vertices[5].x);
    EXPECT_EQ(loadedAgain.vertices[5].color, loaded.vertices[5].color);

    draw(0.0f, 0.0f, {1.5f, 0.2f});
    EXPECT_EQ(art.meshCache.size(), 2u);
    // A copy starts with an empty cache, and adding a layer empties the original's, since the
    // stored meshes do not contain the new layer.
    ShapeArt copy = art;
    EXPECT_EQ(copy.meshCache.size(), 0u);
    art.Add(ShapeLayer{});
    EXPECT_EQ(art.meshCache.size(), 0u);
}
}  // namespace
