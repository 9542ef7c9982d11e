// Which element a touch lands on: the top-most one under it that takes touches.
#include "UiFixture.h"

#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Counts the pointer callbacks its object receives.
class Recorder : public Component {
public:
    // Ups and clicks are counted apart because a release away from the pressed element gives an up
    // without a click.
    int downs = 0, ups = 0, clicks = 0;
    Vector3 lastWorld;
    void OnPointerDown(const PointerEventData& e) override {
        ++downs;
        lastWorld = e.worldPosition;
    }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

const Vector2 CENTRE{540, 960};

TEST_F(UiTest, AClickLandsOnTheTopMostElementOnly) {
    Canvas* canvas = MakeCanvas();
    // This box reaches 200 px from the centre and the front one 100, so the second tap, 150 px to
    // the side, lands on this one alone.
    RectTransform* back = Box("back", &canvas->transform(), {0, 0}, {400, 400});
    RectTransform* front = Box("front", &canvas->transform(), {0, 0}, {200, 200});  // later sibling: on top
    auto* backRec = back->gameObject().AddComponent<Recorder>();
    auto* frontRec = front->gameObject().AddComponent<Recorder>();
    Tap(CENTRE);
    EXPECT_EQ(frontRec->clicks, 1);
    EXPECT_EQ(frontRec->downs, 1);
    EXPECT_EQ(frontRec->ups, 1);
    EXPECT_EQ(backRec->downs, 0);
    // Beside the front one, the back one gets it.
    Tap(CENTRE + Vector2{150, 0});
    EXPECT_EQ(backRec->clicks, 1);
    EXPECT_EQ(frontRec->clicks, 1);
}

TEST_F(UiTest, HiddenAndPassThroughGroupsDoNotTakeTouches) {
    struct Case {
        const char* name;
        float alpha;
        bool blocksRaycasts;
        bool frontTakesIt;
    };
    // Only an alpha of 0 hides a group from touches; at 0.5 it takes them like a visible one.
    // Turning blocksRaycasts off lets them through at full alpha.
    const Case cases[] = {
        {"visible group", 1.0f, true, true},
        {"faded to nothing", 0.0f, true, false},
        {"half faded still takes it", 0.5f, true, true},
        {"lets touches pass", 1.0f, false, false},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        RectTransform* back = Box("back", &canvas->transform(), {0, 0}, {400, 400});
        RectTransform* popup = Box("popup", &canvas->transform(), {0, 0}, {300, 300}, false);
        // The group sits on the parent while the touch target is its child, so each case also
        // shows that the settings reach down to children.
        auto* group = popup->gameObject().AddComponent<CanvasGroup>();
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocksRaycasts;
        RectTransform* front = Box("front", &popup->transform(), {0, 0}, {200, 200});
        auto* backRec = back->gameObject().AddComponent<Recorder>();
        auto* frontRec = front->gameObject().AddComponent<Recorder>();
        Tap(CENTRE);
        EXPECT_EQ(frontRec->clicks, c.frontTakesIt ? 1 : 0) << c.name;
        EXPECT_EQ(backRec->clicks, c.frontTakesIt ? 0 : 1) << c.name;
        // The canvas goes at once, so that its boxes do not lie at the same spot as those of the
        // next case and take its tap.
        DestroyImmediate(&canvas->gameObject());
    }
}

// Walks remember which groups and masks sit on each element; one added or
// destroyed after an element was walked counts from the next touch on.
TEST_F(UiTest, AGroupOrMaskAddedOrDestroyedAfterAWalkCountsFromTheNextTouch) {
    Canvas* canvas = MakeCanvas();
    RectTransform* back = Box("back", &canvas->transform(), {0, 0}, {400, 400});
    RectTransform* panel = Box("panel", &canvas->transform(), {0, 0}, {300, 300}, false);
    RectTransform* front = Box("front", &panel->transform(), {100, 0}, {200, 200});
    auto* backRec = back->gameObject().AddComponent<Recorder>();
    auto* frontRec = front->gameObject().AddComponent<Recorder>();
    const Vector2 onFront = CENTRE + Vector2{120, 0};  // inside front, outside a centred 200 x 200 mask
    // This tap is the walk that the later changes have to overrule; without it nothing would have
    // been remembered yet.
    Tap(onFront);
    ASSERT_EQ(frontRec->clicks, 1);

    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(onFront);
    EXPECT_EQ(frontRec->clicks, 1) << "the new group lets touches through";
    EXPECT_EQ(backRec->clicks, 1);
    DestroyImmediate(group);
    Tap(onFront);
    EXPECT_EQ(frontRec->clicks, 2) << "the group is gone";

    // Shrinks the panel's half width from 150 to 100 px before the mask goes on, so that the tap
    // at 120 px falls outside the mask but still inside front, which spans 0 to 200.
    panel->SetSizeDelta({200, 200});
    auto* mask = panel->gameObject().AddComponent<RectMask2D>();
    Tap(onFront);
    EXPECT_EQ(frontRec->clicks, 2) << "the new mask clips the part of front outside it";
    EXPECT_EQ(backRec->clicks, 2);
    DestroyImmediate(mask);
    Tap(onFront);
    // The panel is still 200 px wide here, so front is hit beyond its parent's edge: a parent
    // limits touches on its children only through a mask.
    EXPECT_EQ(frontRec->clicks, 3) << "the mask is gone";
}

TEST_F(UiTest, HigherCanvasesAreOnTopAndTheirOrderCounts) {
    Canvas* high = MakeCanvas("high", 10);
    Canvas* low = MakeCanvas("low", 0);  // created later, but sorted below
    auto* highRec = Box("on high", &high->transform(), {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    auto* lowRec = Box("on low", &low->transform(), {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    Tap(CENTRE);
    EXPECT_EQ(highRec->clicks, 1);
    EXPECT_EQ(lowRec->clicks, 0);
    // Drops this canvas below the other one's 0. The order is read anew for the next tap, not
    // fixed when the canvas is made.
    high->sortingOrder = -1;
    Tap(CENTRE);
    EXPECT_EQ(lowRec->clicks, 1);
}

TEST_F(UiTest, ATouchOnALabelReachesItsButton) {
    Canvas* canvas = MakeCanvas();
    RectTransform* b = Box("button", &canvas->transform(), {0, 0}, {300, 120});
    auto* button = b->gameObject().AddComponent<Button>();
    Box("icon", &b->transform(), {0, 0}, {80, 80});  // an image that takes touches, no handler
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The tap hits the icon, which lies over the button's centre. As nothing on the icon handles
    // it, the touch goes up to the parent, and the button clicks.
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AReleaseAwayFromThePressedElementIsNoClick) {
    Canvas* canvas = MakeCanvas();
    auto* rec = Box("target", &canvas->transform(), {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    Down(CENTRE);
    Frame();
    // Far outside the target, which ends 50 px from the centre. The target still gets the up,
    // because the press holds the pointer, but no click.
    MoveTo(CENTRE + Vector2{300, 0});
    Frame();
    Up(CENTRE + Vector2{300, 0});
    Frame();
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->ups, 1);
    EXPECT_EQ(rec->clicks, 0);
}

TEST_F(UiTest, WithoutAnElementTheTouchGoesToTheWorldObjectUnderIt) {
    // The fallback view: origin at the screen's centre, 10 units tall.
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({2.0f, 0.0f, 0.0f});
    piece->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
    auto* rec = piece->AddComponent<Recorder>();
    Frame();
    float ppu = 1920.0f / 10.0f;
    // 1920 px over 10 units is 192 px a unit, so the piece at x = 2 lies 384 px right of the
    // centre, at 924 on the screen.
    Vector2 onPiece = CENTRE + Vector2{2.0f * ppu, 0.0f};
    Tap(onPiece);
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->clicks, 1);
    // The event carries the touch turned back into world units: 384 px from the centre is x = 2
    // again.
    EXPECT_NEAR(rec->lastWorld.x, 2.0f, 1e-3f);
    // An interface element over it takes the touch first.
    Canvas* canvas = MakeCanvas();
    Box("cover", &canvas->transform(), {2.0f * ppu, 0.0f}, {300, 300});
    Tap(onPiece);
    EXPECT_EQ(rec->downs, 1);
    // RaycastWorld looks at colliders only, so it still finds the piece under the cover that has
    // just taken the tap.
    EXPECT_EQ(EventSystem::Get().RaycastWorld(onPiece), piece);
}

TEST_F(UiTest, AmongOverlappingCollidersTheOneThatHandlesTouchesAndIsOnTopWins) {
    // A large area created first (no handler) must not hide the pieces on it.
    GameObject* area = GameObject::Create("area");
    area->AddComponent<BoxCollider2D>()->SetSize({8.0f, 8.0f});
    GameObject* low = GameObject::Create("low piece");
    low->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
    low->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    auto* lowRec = low->AddComponent<Recorder>();
    GameObject* high = GameObject::Create("high piece");
    // Shifted so that the hitbox spans -0.2 to 0.8: it overlaps the low piece, -0.5 to 0.5, at the
    // origin, but leaves the low piece's left end free for the second tap at -0.35.
    high->transform().SetPosition({0.3f, 0.0f, 0.0f});
    GameObject* art = GameObject::Create("art", &high->transform());  // its picture is a child
    art->AddComponent<SpriteRenderer>()->sortingOrder = 5;
    // Picture, collider and handler are on three different objects. The hit on this child has to
    // reach the Recorder on the parent, and the piece has to rank by the sorting order 5 of its
    // other child.
    GameObject* hitbox = GameObject::Create("hitbox", &high->transform());
    hitbox->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
    auto* highRec = high->AddComponent<Recorder>();
    Frame();
    Tap(CENTRE);  // the world origin, inside all three
    EXPECT_EQ(highRec->downs, 1);
    EXPECT_EQ(lowRec->downs, 0);
    Tap(CENTRE + Vector2{-0.35f * 192.0f, 0.0f});  // only the low piece and the area
    EXPECT_EQ(lowRec->downs, 1);
    // 3 units from the centre is inside the area, which reaches 4, and off both pieces. An object
    // without a handler is still found when nothing else is there.
    EXPECT_EQ(EventSystem::Get().RaycastWorld(CENTRE + Vector2{0.0f, 3.0f * 192.0f}), area);
}

TEST_F(UiTest, RaycastAllListsTopMostFirstAndSkipsNonTargets) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = Box("a", &canvas->transform(), {0, 0}, {400, 400});
    RectTransform* b = Box("b", &canvas->transform(), {0, 0}, {300, 300});
    RectTransform* c = Box("c", &canvas->transform(), {0, 0}, {200, 200});
    b->gameObject().GetComponent<Image>()->raycastTarget = false;
    auto hits = CanvasSystem::Get().RaycastAll(CENTRE);
    // Stops the test before the indexing below if the list is shorter than two.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].graphic->gameObject(), &c->gameObject());
    EXPECT_EQ(&hits[1].graphic->gameObject(), &a->gameObject());
    c->gameObject().SetActive(false);
    // With c inactive and b still no target, a is the first one left.
    EXPECT_EQ(&CanvasSystem::Get().Raycast(CENTRE)->gameObject(), &a->gameObject());
}

}  // namespace
