// Where canvases draw against the world: after it in sorting order, except a
// backdrop canvas, which draws before it (a room that a world figure stands in).
#include "UiFixture.h"

#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, ABackdropCanvasDrawsBeforeTheWorldAndTheOtherCanvasesAfterIt) {
    GameObject* figure = GameObject::Create("Figure");
    figure->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Shapes/Rect");
    Canvas* front = MakeCanvas("Front", 5);
    Box("Front image", &front->transform(), {}, {100, 100});
    // Made last and with the lowest order of all: neither decides where it draws.
    Canvas* back = MakeCanvas("Back", -20);
    back->behindWorld = true;
    Box("Back image", &back->transform(), {}, {100, 100});
    Frame();

    std::vector<int> passes;
    for (const DrawItem& item : RenderSystem::Get().Build().items) {
        if (passes.empty() || passes.back() != item.pass) passes.push_back(item.pass);
    }
    ASSERT_EQ(passes.size(), 3u) << "the backdrop, the world, the front canvas";
    EXPECT_LT(passes[0], 0);
    EXPECT_EQ(passes[1], 0);
    EXPECT_GT(passes[2], 0);

    back->behindWorld = false;
    passes.clear();
    for (const DrawItem& item : RenderSystem::Get().Build().items) {
        if (passes.empty() || passes.back() != item.pass) passes.push_back(item.pass);
    }
    EXPECT_EQ(passes.front(), 0) << "without the mark it draws over the world again";
}

}  // namespace
}  // namespace engine::testing
