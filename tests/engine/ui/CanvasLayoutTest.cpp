// Canvas scaling and the anchoring arithmetic of rect transforms.
#include "UiFixture.h"

#include <cmath>
#include <functional>

using namespace engine;
using engine::testing::UiTest;

namespace {

TEST(CanvasScaleTest, ScaleFactorBlendsWidthAndHeightMatches) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Vector2 ref{1080, 1920};
    Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},     // a taller phone, matching width: same scale
        {{1080, 2400}, 1.0f, 1.25f},    // matching height: grows with the height
        {{1440, 1920}, 0.5f, std::sqrt(1440.0f / 1080.0f)},  // halfway in log space
        {{720, 1280}, 0.3f, 720.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, ref, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    EXPECT_EQ(Canvas::ScaleFactorFor({0, 0}, ref, 0.0f), 1.0f);
}

TEST_F(UiTest, TheCanvasCoversTheScreenInCanvasUnits) {
    Screen::SetSize(540, 1200);
    Canvas* canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->canvasSize(), (Vector2{1080, 2400}));
    Rect screen = canvas->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(screen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.width, 540.0f, 1e-3f);
    EXPECT_NEAR(screen.height, 1200.0f, 1e-3f);
}

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    Canvas* canvas = MakeCanvas();
    Transform* root = &canvas->transform();
    // Fixed size, anchored to the top-right corner, pivot at its own top-right.
    RectTransform* corner = Box("corner", root, {-20, -30}, {200, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -30});
    Rect r = corner->screenRect();
    EXPECT_NEAR(r.x, 1080 - 20 - 200, 1e-3f);
    EXPECT_NEAR(r.y, 30, 1e-3f);  // screen y grows downwards
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);

    // Stretched across the bottom, inset 40 at each side, 300 high.
    RectTransform* bar = Box("bar", root, {0, 0}, {0, 0});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-80, 300});
    bar->SetAnchoredPosition({0, 0});
    EXPECT_EQ(bar->rect().size(), (Vector2{1000, 300}));
    EXPECT_EQ(bar->offsetMin(), (Vector2{40, 0}));
    EXPECT_EQ(bar->offsetMax(), (Vector2{-40, 300}));
    Rect br = bar->screenRect();
    EXPECT_NEAR(br.x, 40, 1e-3f);
    EXPECT_NEAR(br.y, 1920 - 300, 1e-3f);

    // A child stretched inside it follows when the screen changes.
    RectTransform* inner = Box("inner", &bar->transform(), {0, 0}, {0, 0});
    inner->Stretch();
    inner->SetSizeDelta({-20, -20});
    Screen::SetSize(540, 960);
    Frame();  // the layout pass runs
    Rect ir = inner->screenRect();
    EXPECT_NEAR(ir.x, (40 + 10) * 0.5f, 1e-3f);
    EXPECT_NEAR(ir.width, 980 * 0.5f, 1e-3f);
    EXPECT_NEAR(ir.y, (1920 - 300 + 10) * 0.5f, 1e-3f);
}

TEST_F(UiTest, OffsetsAndSizesWithStretchedAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box("panel", &canvas->transform(), {0, 0}, {600, 400});
    RectTransform* child = Box("child", &panel->transform(), {0, 0}, {0, 0});
    child->SetAnchors({0.25f, 0.0f}, {0.75f, 1.0f});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-10, -20});
    EXPECT_EQ(child->rect().size(), (Vector2{280, 360}));
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child->rect().width, 100);
    EXPECT_FLOAT_EQ(child->sizeDelta().x, -200);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = Box("box", &canvas->transform(), {100, 50}, {10, 10});
    EXPECT_EQ(box->anchoredPosition(), (Vector2{100, 50}));
    // Screen pixels: the canvas centre is (540, 960), canvas y is up.
    box->transform().SetPosition({540 + 300, 960 - 200, 0});
    EXPECT_NEAR(box->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition().y, 200, 1e-3f);
    Frame();
    EXPECT_NEAR(box->transform().position().x, 840, 1e-3f);  // the layout pass keeps it there
}

TEST_F(UiTest, EachLayoutPassPlacesElementsFromTheirParentsRectangleAsItIsNow) {
    // A 50 x 50 corner piece in a row in a panel: whatever changes above it, the next
    // pass puts its top-right corner on its parent's, in screen pixels.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box("panel", &canvas->transform(), {0, 0}, {-100, -200}, false);
    panel->SetAnchors({0, 0}, {1, 1});
    RectTransform* row = Box("row", &panel->transform(), {0, 0}, {0, 0}, false);
    row->SetAnchors({0.5f, 0.5f}, {1, 1});
    RectTransform* corner = Box("corner", &row->transform(), {0, 0}, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector2 topLeft;  // of the corner piece on the screen
        float width;
    };
    const Case cases[] = {
        {"as built", [] {}, {1030 - 50, 100}, 50},
        {"the panel shrinks", [&] { panel->SetSizeDelta({-300, -400}); }, {930 - 50, 200}, 50},
        {"the row moves to the panel's lower-left quarter", [&] { row->SetAnchors({0, 0}, {0.5f, 0.5f}); },
         {540 - 50, 960}, 50},
        {"the screen halves", [] { Screen::SetSize(540, 960); }, {270 - 25, 480}, 25},
        {"the piece moves into the panel", [&] { corner->transform().SetParent(&panel->transform(), false); },
         {465 - 25, 100}, 25},
    };
    for (const Case& c : cases) {
        c.apply();
        Frame();
        const Rect r = corner->screenRect();
        EXPECT_NEAR(r.x, c.topLeft.x, 1e-3f) << c.change;
        EXPECT_NEAR(r.y, c.topLeft.y, 1e-3f) << c.change;
        EXPECT_NEAR(r.width, c.width, 1e-3f) << c.change;
    }
}

}  // namespace
