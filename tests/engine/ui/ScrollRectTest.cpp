// Scroll views: positions, scroll bar values and sizes, dragging with inertia.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Builds a horizontal scroll view with a linked scroll bar, moves it by position, by bar value or
// by touch, and reads back where the content ends up. Each test has to call Build first, since the
// pointers are null until then. The content's anchored x is 0 at the start and falls to the view's
// width minus the content's at the end, -1500 for 2000 px in a 500 px view. Input and new values
// are followed by a Frame, while rt.Advance lets coasting and spring-back run out.
class ScrollTest : public UiTest {
protected:
    // A horizontal view 500 wide at the screen's centre; content `width` wide, left-aligned.
    void Build(float width) {
        Canvas* canvas = MakeCanvas();
        view = Box("view", &canvas->transform(), {0, 0}, {500, 200});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = Box("content", &view->transform(), {0, 0}, {width, 200}, false);
        // Anchors and pivot at the left edge make an anchored x of 0 mean that the content's left
        // edge meets the view's.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        RectTransform* barRt = Box("bar", &canvas->transform(), {0, -200}, {500, 20});
        bar = barRt->gameObject().AddComponent<Scrollbar>();
        // The handle has no size of its own; the bar gives it its extent through its anchors.
        RectTransform* handle = Box("handle", &barRt->transform(), {0, 0}, {0, 0});
        bar->handleRect = handle;
        scroll->SetHorizontalScrollbar(bar);
        Frame();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollTest, ContentThatFitsShowsAFullBarAndDoesNotMove) {
    Build(300);
    EXPECT_FLOAT_EQ(bar->size(), 1.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    Rect c = scroll->contentBounds();
    EXPECT_FLOAT_EQ(c.width, 500.0f);  // counts as filling the view
    // 300 px of content in a 500 px view leaves nothing to scroll, so even the far end keeps x at
    // 0.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollTest, LongContentSizesTheBarAndFollowsItsValue) {
    Build(2000);
    // The bar's size is the visible share of the content: 500 of 2000 px.
    EXPECT_FLOAT_EQ(bar->size(), 0.25f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Frame();
    EXPECT_NEAR(content->anchoredPosition().x, -1500.0f, 1e-3f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5f);
    // Setting the bar moves the content, and the handle follows.
    bar->SetValue(0.5f);
    Frame();
    EXPECT_NEAR(content->anchoredPosition().x, -750.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    // A handle of size 0.25 has 0.75 of the bar to travel, so at value 0.5 it starts at 0.375 and
    // ends at 0.625.
    EXPECT_NEAR(bar->handleRect->anchorMin().x, 0.375f, 1e-5f);
    EXPECT_NEAR(bar->handleRect->anchorMax().x, 0.625f, 1e-5f);
}

TEST_F(ScrollTest, ADragScrollsAndCoastsToAStopWithinTheEnds) {
    Build(2000);
    std::vector<float> seen;
    bar->onValueChanged.Add([&](float v) { seen.push_back(v); });
    Vector2 p{540, 960};
    Down(p);
    Frame();
    for (int i = 1; i <= 6; ++i) {
        MoveTo(p - Vector2{40.0f * static_cast<float>(i), 0});
        Frame();
    }
    float dragged = content->anchoredPosition().x;
    // The finger moves 6 times 40, or 240 px, so this bound leaves 90 px for the drag threshold.
    EXPECT_LT(dragged, -150.0f);  // the threshold costs the first few pixels at most
    Up(p - Vector2{240, 0});
    Frame();
    Frame();
    EXPECT_LT(scroll->velocity().x, -100.0f);
    rt.Advance(3.0);
    EXPECT_LT(content->anchoredPosition().x, dragged - 50.0f);  // coasted on
    EXPECT_GE(content->anchoredPosition().x, -1500.0f - 1.0f);
    EXPECT_FALSE(seen.empty());
    EXPECT_NEAR(bar->value(), scroll->horizontalNormalizedPosition(), 1e-4f);
}

TEST_F(ScrollTest, PullingPastTheStartSpringsBack) {
    Build(2000);
    Vector2 p{540, 960};
    Down(p);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        MoveTo(p + Vector2{60.0f * static_cast<float>(i), 0});
        Frame();
    }
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    // The finger moves 5 times 60, or 300 px, past the start.
    EXPECT_LT(pulled, 300.0f);  // elastic: less than the finger moved
    EXPECT_LT(bar->size(), 0.25f);  // the bar shrinks while overstretched
    Up(p + Vector2{300, 0});
    Frame();
    rt.Advance(2.0);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1.0f);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsWithoutClickingIt) {
    Build(2000);
    RectTransform* item = Box("item", &content->transform(), {250, 0}, {200, 150});
    auto* button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    Vector2 p = item->screenRect().center();
    Down(p);
    Frame();
    EXPECT_TRUE(button->isPressed());
    for (int i = 1; i <= 4; ++i) {
        MoveTo(p - Vector2{50.0f * static_cast<float>(i), 0});
        Frame();
    }
    // The press was real, as checked above, so this shows the button losing it during the drag and
    // not only missing the click at the release.
    EXPECT_FALSE(button->isPressed());  // the scroll view took the touch over
    Up(p - Vector2{200, 0});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(content->anchoredPosition().x, -100.0f);
    // A plain tap still clicks it.
    rt.Advance(3.0);
    // The rectangle is read again because the item has moved with the content, and only after the
    // coasting has had time to end.
    Tap(item->screenRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, LayoutGroupSizesContentFromItsChildren) {
    // The 10 px width is a throwaway, replaced once the layout fits the content to its children.
    Build(10);
    auto* layout = content->gameObject().AddComponent<LayoutGroup>();
    layout->spacing = 20;
    layout->paddingLeft = layout->paddingRight = 10;
    layout->fitContent = true;
    int changes = 0;
    layout->childrenChanged.Add([&] { ++changes; });
    for (int i = 0; i < 5; ++i) Box("item", &content->transform(), {0, 0}, {150, 100});
    EXPECT_EQ(changes, 5);
    Frame();
    Frame();
    // Five items make 750, four gaps 80 and the two paddings 20, together 850 px, of which the
    // view shows 500.
    EXPECT_FLOAT_EQ(content->rect().width, 5 * 150 + 4 * 20 + 20);
    EXPECT_NEAR(bar->size(), 500.0f / 850.0f, 1e-4f);
    // Children sit side by side from the left padding.
    RectTransform* second = content->transform().GetChild(1)->gameObject().GetComponent<RectTransform>();
    // The centre of the second child from the content's left edge: padding 10, first item 150, gap
    // 20 and half an item 75, so 255.
    EXPECT_NEAR(second->transform().localPosition().x, 10 + 150 + 20 + 75, 1e-3f);
}

}  // namespace
