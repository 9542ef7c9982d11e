// A skeleton drawn on an interface canvas: its shapes placed from the element's
// pivot at the given canvas units per skeleton unit, in the canvas' order among
// its siblings, and faded with the groups above it.
#include "UiFixture.h"

#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SkeletonGraphic.h"

namespace engine::testing {
namespace {

// A 1 x 2 red box standing on the skeleton's origin.
const char* FIGURE = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": { "default": {
    "body": { "body": { "type": "box", "x": 0, "y": 1, "width": 1, "height": 2, "color": "#ff0000" } }
  } }
})";

// Elements that hold a figure get no Image, so the skeleton is their one graphic, and a draw item
// is traced back to its element by the game object's instance id.
class SkeletonGraphicTest : public UiTest {
protected:
    // The animation gets its skeleton before the graphic is added to the same object. The 10 x 10
    // rectangle has no say in the figure's size: the tests expect the skeleton's own units times
    // `unitSize`.
    SkeletonGraphic* Figure(Transform* parent, Vector2 at, float unitSize) {
        RectTransform* rt = Box("Figure", parent, at, {10, 10}, false);
        auto* anim = rt->gameObject().AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(SkeletonJson::Read(FIGURE, "figure"));
        auto* graphic = rt->gameObject().AddComponent<SkeletonGraphic>();
        graphic->unitSize = unitSize;
        return graphic;
    }
    // Gives a copy of the first item the object drew, so it stays good when a later Build makes
    // the list anew. An object that drew nothing gives nullopt.
    static std::optional<DrawItem> ItemOf(const DrawList& list, const GameObject& go) {
        for (const DrawItem& item : list.items) {
            if (item.source == go.instanceId()) return item;
        }
        return std::nullopt;
    }
};

TEST_F(SkeletonGraphicTest, TheFigureStandsOnTheElementsPivotAtItsUnitSize) {
    struct Case {
        const char* name;
        float unitSize, parentScale;
        Vector2 at;
    };
    // The last case traced: 20 units in a doubled parent make 40 pixels per skeleton unit. The
    // feet land at x 540 - 50 * 2 = 440 and y 960 - 100 * 2 = 760, so the box should span x 420 to
    // 460 and y 680 to 760.
    for (const Case& c : {Case{"plain", 50.0f, 1.0f, {100.0f, -200.0f}}, Case{"large", 120.0f, 1.0f, {0.0f, 0.0f}},
                          Case{"in a doubled parent", 20.0f, 2.0f, {-50.0f, 100.0f}}}) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas();
        RectTransform* parent = Box("Parent", &canvas->transform(), {}, {500, 500}, false);
        parent->transform().SetLocalScale({c.parentScale, c.parentScale, 1.0f});
        SkeletonGraphic* figure = Figure(&parent->transform(), c.at, c.unitSize);
        Frame();
        const std::optional<DrawItem> item = ItemOf(RenderSystem::Get().Build(), figure->gameObject());
        ASSERT_TRUE(item.has_value());
        // 1080 x 1920 reference on a 1080 x 1920 screen: a canvas unit is a pixel, y down.
        const float unit = c.unitSize * c.parentScale;
        // The parent sits at the canvas centre, so its scale stretches the offset as well as the
        // figure. Canvas y points up and screen y down, hence the minus.
        const Vector2 feet{540.0f + c.at.x * c.parentScale, 960.0f - c.at.y * c.parentScale};
        // Parts baked into the shape atlas bring a clear texel or two around them.
        constexpr float EDGE = 3.0f;
        EXPECT_NEAR(item->bounds.x, feet.x - 0.5f * unit, EDGE);
        EXPECT_NEAR(item->bounds.xMax(), feet.x + 0.5f * unit, EDGE);
        EXPECT_NEAR(item->bounds.yMax(), feet.y, EDGE) << "the feet on the pivot";
        EXPECT_NEAR(item->bounds.y, feet.y - 2.0f * unit, EDGE) << "two units tall, upright";
        // Each case builds its own canvas, so this one is taken down and a frame is run before the
        // next begins.
        Destroy(&canvas->gameObject());
        Frame();
    }
}

// The three siblings are made in the order under, figure, over, all centred on the same point, so
// their sequence numbers must rise in that order.
TEST_F(SkeletonGraphicTest, TheFigureDrawsBetweenItsSiblingsAndFadesWithItsGroup) {
    Canvas* canvas = MakeCanvas();
    RectTransform* group = Box("Group", &canvas->transform(), {}, {500, 500}, false);
    RectTransform* under = Box("Under", &group->transform(), {}, {300, 300});
    SkeletonGraphic* figure = Figure(&group->transform(), {}, 100.0f);
    RectTransform* over = Box("Over", &group->transform(), {}, {50, 50});
    Frame();
    const DrawList& list = RenderSystem::Get().Build();
    const auto u = ItemOf(list, under->gameObject()), f = ItemOf(list, figure->gameObject()),
               o = ItemOf(list, over->gameObject());
    ASSERT_TRUE(u && f && o);
    EXPECT_LT(u->sequence, f->sequence);
    EXPECT_LT(f->sequence, o->sequence);

    // Builds afresh at each call with no frame in between, so a changed group or colour must show
    // in the very next Build. It gives -1 when the figure has no item.
    auto figureAlpha = [&] {
        const DrawList& faded = RenderSystem::Get().Build();
        const auto item = ItemOf(faded, figure->gameObject());
        int alpha = -1;
        // `firstIndex` points into the index list, whose entry in turn points at the vertex; the
        // box has one colour, so its first vertex speaks for it.
        if (item) alpha = faded.mesh.vertices[static_cast<std::size_t>(faded.mesh.indices[static_cast<std::size_t>(item->firstIndex)])].color.a;
        return alpha;
    };
    EXPECT_EQ(figureAlpha(), 255);
    group->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Half of 255 is 127.5, so rounding either way passes.
    EXPECT_NEAR(figureAlpha(), 128, 1);
    figure->color = Color(1, 1, 1, 0);
    EXPECT_EQ(figureAlpha(), -1) << "a transparent figure adds nothing";
}

}  // namespace
}  // namespace engine::testing
