// The pieces: the load model of a running bar, slot highlights, touches on pieces,
// joint body types and anchor markers.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CaseNames.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;
using engine::Vector3;

namespace {

// The effect's object is named after the last part of this path, which is why the tests count
// roots called "BarDanger".
constexpr const char* DANGER_FX = "Tests/BarDanger";

class PiecesTest : public BoardTest {
protected:
    PiecesTest() {
        // An empty builder is enough, because the tests only count the objects made from it. It is
        // registered in the constructor so that it exists before a bar first needs the effect.
        engine::Templates::Register(DANGER_FX, [](engine::GameObject&) {});
    }

    // The two callbacks only count, so a test can tell a warning repeated on every step from one
    // raised once.
    Bar* WatchedBar() {
        Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
        bar->barDangerEffect = DANGER_FX;
        bar->DangerAction = [this] { ++danger; };
        bar->DangerOffAction = [this] { ++dangerOff; };
        return bar;
    }

    // GoogleTest builds a new fixture for each test, so the counts start from 0 every time.
    int danger = 0, dangerOff = 0;
};

TEST_F(PiecesTest, LoadAboveTheThresholdWarnsEveryStepAndOnceOnLeaving) {
    Bar* bar = WatchedBar();
    bar->ShowLoad(0.6f);
    EXPECT_FLOAT_EQ(bar->load(), 0.6f);
    EXPECT_TRUE(bar->isDanger);
    EXPECT_EQ(CountRootsNamed("BarDanger"), 1);
    // The same load again raises the warning a second time but must not create a second effect.
    bar->ShowLoad(0.6f);
    EXPECT_EQ(danger, 2) << "every step above the threshold";
    EXPECT_EQ(dangerOff, 0);

    bar->ShowLoad(0.4f);
    // The first call at 0.4 leaves danger and raises the callback; this one finds the bar already
    // out of danger and raises nothing.
    bar->ShowLoad(0.4f);
    EXPECT_FALSE(bar->isDanger);
    EXPECT_EQ(dangerOff, 1) << "once, on leaving danger";
    EXPECT_EQ(CountRootsNamed("BarDanger"), 1) << "the effect stays and is never shown again";
    // Going back into danger is the case that would create a second effect if the bar forgot that
    // it had shown one.
    bar->ShowLoad(0.9f);
    EXPECT_EQ(CountRootsNamed("BarDanger"), 1);

    bar->Reset();
    EXPECT_FLOAT_EQ(bar->load(), 0.0f);
}

// The effect and the danger state have separate thresholds, so a load between them shows the
// effect without raising the warning.
struct ThresholdCase {
    float load;
    bool effect;
    bool danger;
};

// Only the parameter interface is added, because PiecesTest already brings in the GoogleTest base
// class and TestWithParam would bring in a second one.
class LoadThresholdTest : public PiecesTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(LoadThresholdTest, ComparisonsAreStrict) {
    Bar* bar = WatchedBar();  // percentDanger 0.5: effect above 0.25, danger above 0.5
    // A float holds 0.25 and 0.5 exactly, so those cases sit right on the thresholds; 0.26 and
    // 0.51 lie just above them.
    bar->ShowLoad(GetParam().load);
    EXPECT_EQ(bar->dangerEffectShown(), GetParam().effect);
    EXPECT_EQ(CountRootsNamed("BarDanger"), GetParam().effect ? 1 : 0);
    EXPECT_EQ(bar->isDanger, GetParam().danger);
    EXPECT_EQ(danger, GetParam().danger ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LoadThresholdTest,
                         ::testing::Values(ThresholdCase{0.25f, false, false}, ThresholdCase{0.26f, true, false},
                                           ThresholdCase{0.5f, true, false}, ThresholdCase{0.51f, true, true}),
                         [](const auto& info) { return case_names::Of("load", info.param.load); });

// A 1 kg bar one unit long hanging level on two hinges to the world.
struct HangingBar {
    Bar* bar;
    engine::HingeJoint2D* start;
    engine::HingeJoint2D* end;
};

// The anchors lie at the two ends, equally far from the middle, so each hinge carries half the
// weight: 9.81 / 2 = 4.905 for 1 kg. Unequal break forces then give unequal loads from equal
// forces.
HangingBar Hang(float startBreak, float endBreak) {
    auto* go = engine::GameObject::Create("Bar");
    go->AddComponent<engine::Rigidbody2D>()->SetMass(1.0f);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.1f});
    auto* start = go->AddComponent<engine::HingeJoint2D>();
    start->SetAnchor({-0.5f, 0});
    start->SetBreakForce(startBreak);
    auto* end = go->AddComponent<engine::HingeJoint2D>();
    end->SetAnchor({0.5f, 0});
    end->SetBreakForce(endBreak);
    auto* bar = go->AddComponent<Bar>();
    bar->startJoint = start;
    bar->endJoint = end;
    return {bar, start, end};
}

TEST_F(PiecesTest, RunningBarReadsTheHarderPulledHinge) {
    HangingBar h = Hang(100.0f, 50.0f);
    rt.Advance(0.2);
    EXPECT_FLOAT_EQ(h.bar->load(), 0.0f) << "no tracking before the board runs";

    // The flag turns tracking on; the hinges have been carrying the bar since it was created.
    h.bar->isStart = true;
    rt.Advance(0.5);
    // Each hinge carries about half the bar's weight; the weaker one is the more loaded.
    float expected = std::max(h.start->reactionForce() / 100.0f, h.end->reactionForce() / 50.0f);
    // The tolerance is needed because the bar reads its hinges before the physics steps, so its
    // value can be one step older than the forces read here.
    EXPECT_NEAR(h.bar->load(), expected, 1e-3f);
    // A check that doesn't use the measured forces: 4.905 / 50 is about 0.098, against about 0.049
    // for the stronger hinge.
    EXPECT_NEAR(h.bar->load(), 9.81f * 0.5f / 50.0f, 0.01f);

    h.bar->isStart = false;
    float frozen = h.bar->load();
    // Changed after tracking has stopped: 4.905 / 5 = 0.98 would be far from the frozen value if
    // the bar still read its hinges.
    h.end->SetBreakForce(5.0f);  // would now read close to 1
    rt.Advance(0.1);
    EXPECT_FLOAT_EQ(h.bar->load(), frozen) << "the last value stays once tracking stops";
}

TEST_F(PiecesTest, BrokenHingeIsReportedAndKeepsItsLastReading) {
    HangingBar h = Hang(100.0f, 100.0f);
    h.bar->isStart = true;
    int broken = 0;
    h.bar->BrokenAction.Add([&](Bar& b) {
        ++broken;
        EXPECT_EQ(&b, h.bar);
    });
    rt.Advance(0.2);
    ASSERT_EQ(broken, 0);
    // The hinge carries about 4.9, well above the new limit of 1, so it breaks within the next
    // steps.
    h.end->SetBreakForce(1.0f);
    rt.Advance(0.1);
    // Several physics steps pass in 0.1 s, so this also shows that one break is not reported again
    // on later steps.
    EXPECT_EQ(broken, 1);
    EXPECT_FALSE(h.bar->endJoint) << "the physics removed the broken hinge";
    EXPECT_GT(h.bar->load(), 0.0f);
}

// A change a bar at rest must still see, although no joint is measured while the
// world sleeps.
struct RestingEditCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the cases capture nothing.
    void (*edit)(HangingBar&);
};

class RestingEditTest : public PiecesTest, public ::testing::WithParamInterface<RestingEditCase> {};

TEST_P(RestingEditTest, ABarAtRestReadsItsHingesAgainAfterAnEdit) {
    HangingBar h = Hang(100.0f, 50.0f);
    h.bar->isStart = true;
    auto* body = h.bar->gameObject().GetComponent<engine::Rigidbody2D>();
    // Waits at most 300 frames, five seconds of simulated time, and stops as soon as the body
    // falls asleep.
    for (int i = 0; i < 300 && body->IsAwake(); ++i) rt.Advance(1.0 / 60.0);
    ASSERT_FALSE(body->IsAwake()) << "the bar never came to rest";
    rt.Advance(0.1);
    const float resting = h.bar->load();
    // Compared without the tolerance used for the moving bar, since the forces no longer change
    // between the bar's reading and this one.
    ASSERT_FLOAT_EQ(resting, std::max(h.start->reactionForce() / 100.0f, h.end->reactionForce() / 50.0f));

    GetParam().edit(h);
    rt.Advance(0.02);  // one fixed step: the bar reads before the physics steps
    const float start = h.start->reactionForce() / h.start->breakForce();
    // Read through the bar and not from h.end, because the swap case points the bar's end at the
    // start hinge.
    const auto* end = h.bar->endJoint.Get();
    const float expected = std::max(start, end->reactionForce() / end->breakForce());
    // Guards the test itself: if the edit left the load the same, a bar that ignored it would
    // pass. Lowering the limit to 25 moves the load from about 0.098 to 0.196, and the swap moves
    // it to about 0.049.
    EXPECT_NE(expected, resting);
    EXPECT_FLOAT_EQ(h.bar->load(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RestingEditTest,
    ::testing::Values(RestingEditCase{"BreakForceLowered", [](HangingBar& h) { h.end->SetBreakForce(25.0f); }},
                      RestingEditCase{"HingeSwapped", [](HangingBar& h) { h.bar->endJoint = h.start; }}),
    case_names::ByField<&RestingEditCase::name>{});

// Supplies the body type part of the test case names; the return after the switch covers values
// outside the enum.
const char* BodyTypeName(engine::RigidbodyType2D type) {
    switch (type) {
        case engine::RigidbodyType2D::Dynamic: return "Dynamic";
        case engine::RigidbodyType2D::Kinematic: return "Kinematic";
        case engine::RigidbodyType2D::Static: return "Static";
    }
    return "Unknown";
}

struct PrepareCase {
    bool isFixed;
    engine::RigidbodyType2D templateType;
    engine::RigidbodyType2D afterPrepare;
    engine::RigidbodyType2D afterRun;
};

class JointBodyTest : public PiecesTest, public ::testing::WithParamInterface<PrepareCase> {};

// A free joint is held as Kinematic by Prepare and handed to the physics as Dynamic by Run. A
// fixed joint goes through both calls unchanged.
TEST_P(JointBodyTest, FixedJointsKeepTheirTemplatesBodyType) {
    auto* go = engine::GameObject::Create("Joint");
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(GetParam().templateType);
    auto* joint = go->AddComponent<Joint>();
    joint->isFixed = GetParam().isFixed;
    ASSERT_TRUE(joint->rigidBody) << "taken from its own object";
    joint->Prepare();
    EXPECT_EQ(joint->rigidBody->bodyType(), GetParam().afterPrepare);
    joint->Run();
    EXPECT_EQ(joint->rigidBody->bodyType(), GetParam().afterRun);
}

using engine::RigidbodyType2D;
// The fixed cases use two different types, to show that the template's type is kept and not
// replaced by one set type.
INSTANTIATE_TEST_SUITE_P(
    Bodies, JointBodyTest,
    ::testing::Values(PrepareCase{false, RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic},
                      PrepareCase{true, RigidbodyType2D::Static, RigidbodyType2D::Static, RigidbodyType2D::Static},
                      PrepareCase{true, RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic,
                                  RigidbodyType2D::Kinematic}),
    [](const auto& info) {
        return case_names::Of(info.param.isFixed ? "fixed" : "free", BodyTypeName(info.param.templateType));
    });

TEST_F(PiecesTest, LoadAndHighlightColourReachTheSprites) {
    auto* go = engine::GameObject::Create("Bar");
    // The sprite sits on a child, so the load has to reach the renderers below the bar's own
    // object.
    auto* art = engine::GameObject::Create("Plank", &go->transform())->AddComponent<engine::SpriteRenderer>();
    auto* bar = go->AddComponent<Bar>();
    bar->ShowLoad(0.7f);
    // The fallback of -1 is no load used here, so a property that was never set can't pass for a
    // real 0, which matters after the Reset below.
    EXPECT_FLOAT_EQ(art->properties().GetFloat("_Load", -1.0f), 0.7f);
    bar->Reset();
    EXPECT_FLOAT_EQ(art->properties().GetFloat("_Load", -1.0f), 0.0f);

    // The highlight template needs a renderer of its own, or there would be nothing to carry the
    // colour.
    engine::Templates::Register("Tests/Highlight", [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
    });
    PuzzleObject* board = MakeBoard(1, 1);
    Block* slot = FindSlot(*board, "Hoz-0-0");
    slot->Highlight("Tests/Highlight", 1.0f);
    auto* shown = slot->highlightEffect()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(shown->properties().GetColor("_HighlightColor"), engine::Color::white());

    auto* marker = engine::GameObject::Create("Marker");
    auto* markerArt = marker->AddComponent<engine::SpriteRenderer>();
    auto* highlight = marker->AddComponent<JointHighlight>();
    highlight->highlightLists = {{"joint", "Shapes/Pin"}};
    EXPECT_EQ(highlight->spriteRenderer.Get(), markerArt);
    highlight->Highlight("joint");
    ASSERT_NE(markerArt->sprite, nullptr);
    // Pointers are compared, so loading the same path again has to give the same sprite object.
    EXPECT_EQ(markerArt->sprite, engine::Sprite::Load("Shapes/Pin"));
    highlight->StopHighlight();
    EXPECT_EQ(markerArt->sprite, nullptr);
}

TEST_F(PiecesTest, OccupiedSlotHighlightsRedOnceAndFreeSlotWhite) {
    PuzzleObject* board = MakeBoard(2, 1, 2.0f);
    Block* slot = FindSlot(*board, "Hoz-0-0");
    // The bar is added before the highlight, because an occupied slot is what turns the colour
    // red.
    slot->AddBar(MakeBar(BlockTypeEnum::Horizontal, true));
    slot->Highlight(PuzzleObject::ROAD_HORIZONTAL, board->scale());
    slot->Highlight(PuzzleObject::ROAD_HORIZONTAL, board->scale());
    EXPECT_EQ(CountChildrenNamed(slot->transform(), "RoadHorizontalHighlight"), 1) << "the second call does nothing";
    EXPECT_EQ(slot->highlightColor(), engine::Color::red());
    // The effect takes the board's scale, the 2.0 given to MakeBoard, on all three axes.
    EXPECT_EQ(slot->highlightEffect()->transform().localScale(), Vector3(2, 2, 2));
    slot->ClearHighlight();
    EXPECT_FALSE(slot->isHighlighted());
    EXPECT_EQ(CountChildrenNamed(slot->transform(), "RoadHorizontalHighlight"), 0) << "removed at once";

    Block* free = FindSlot(*board, "Hoz-1-0");
    free->Highlight(PuzzleObject::ROAD_HORIZONTAL, board->scale());
    EXPECT_EQ(free->highlightColor(), engine::Color::white());
}

TEST_F(PiecesTest, AddBarCentresTheBarKeepingItsWorldRotationAndSize) {
    PuzzleObject* board = MakeBoard(2, 1);
    Block* slot = FindSlot(*board, "DiagRight-1-0");
    Bar* bar = MakeBar(BlockTypeEnum::DiagRight, false);
    // Position, rotation and size are all set away from their defaults, so that each value kept or
    // overwritten by AddBar shows up below.
    bar->transform().SetPosition({7, 7, 0});
    bar->transform().SetRotation(26.5f);
    bar->transform().SetLocalScale({1.5f, 1.5f, 1});
    slot->AddBar(bar);
    EXPECT_EQ(bar->transform().parent(), &slot->transform());
    EXPECT_EQ(bar->transform().localPosition(), Vector3::zero());
    EXPECT_FLOAT_EQ(bar->transform().rotation(), 26.5f);
    // This is the size in the world. The local scale may change when the bar gets its new parent.
    EXPECT_FLOAT_EQ(bar->transform().lossyScale().x, 1.5f);
    EXPECT_TRUE(slot->isOccupied);
    EXPECT_EQ(slot->bar.Get(), bar);
    // Slot and bar point at each other after the call, so code that takes a bar away has two links
    // to undo.
    EXPECT_EQ(bar->block.Get(), slot);
}

struct TouchCase {
    bool clickable;
    bool listening;
    int clicks;
};

class TouchTest : public PiecesTest, public ::testing::WithParamInterface<TouchCase> {};

// Both conditions are needed. The case without a listener also shows that a touch may raise
// ClickAction while nothing is attached to it.
TEST_P(TouchTest, TouchOnAPieceClicksOnlyWhenClickableAndListenedTo) {
    Joint* joint = MakeJoint();
    joint->isClickable = GetParam().clickable;
    int clicks = 0;
    if (GetParam().listening) joint->ClickAction.Add([&](Construction& c) {
        // The listener receives the piece as its base type, and the address shows that it is the
        // very joint that was touched.
        EXPECT_EQ(&c, joint);
        ++clicks;
    });
    joint->TouchDown();
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchTest,
                         ::testing::Values(TouchCase{true, true, 1}, TouchCase{false, true, 0},
                                           TouchCase{true, false, 0}),
                         [](const auto& info) {
                             return case_names::Of(info.param.clickable ? "clickable" : "not clickable",
                                                   info.param.listening ? "listened to" : "unheard");
                         });

TEST_F(PiecesTest, MarkerShowsTheFirstMatchingSpriteOrNone) {
    // This marker has no sprite renderer, so the sprite's name has to be tracked by the marker
    // itself.
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<JointHighlight>();
    marker->highlightLists = {{"joint", "pin"}, {"balloon", "balloon-a"}, {"balloon", "balloon-b"}};
    // Two entries share this id; the list is searched in order and the first one wins.
    marker->Highlight("balloon");
    EXPECT_EQ(marker->sprite(), "balloon-a");
    // An id that matches nothing clears the marker: "balloon-a" from the call before must not
    // stay.
    marker->Highlight("Balloon");
    EXPECT_EQ(marker->sprite(), "") << "ids compare exactly";
    marker->Highlight("joint");
    EXPECT_EQ(marker->sprite(), "pin");
    marker->StopHighlight();
    EXPECT_EQ(marker->sprite(), "");
    marker->highlightLists.clear();
    // With no entries at all, the call finds no match and leaves the marker empty.
    marker->Highlight("joint");
    EXPECT_EQ(marker->sprite(), "");
}

}  // namespace
