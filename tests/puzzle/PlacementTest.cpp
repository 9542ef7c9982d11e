// The piece in hand: snapping highlights, joint candidates, placing, destroying
// and picking pieces up again.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/input/PlacementInput.h"
#include "support/CaseNames.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives a piece through hold, drag and release and checks which slots light up, where the piece
// ends and which callbacks fire. A fresh 4 x 2 board is built for every test, and its callbacks
// raise the counters the tests read. A piece from the tray goes through SetPlaceNew,
// AttachConstruction, one or more drags and HandlePlaceConstruction, in that order. A piece
// already on the board enters the hand through ReClickConstructionHandle instead. The touch tests
// reuse this set-up but send a finger through the input queue, so the drop comes from the pointer
// events rather than a direct call.
class PlacementTest : public BoardTest {
protected:
    PlacementTest() {
        // A 4 x 2 board with a straight road target along the middle row.
        board = MakeBoard(4, 2);
        // The board is centred on the origin with anchors one unit apart, so column 0 lies at x =
        // -2, column 4 at x = 2 and row 1 at y = 0. The road to build therefore runs from (-2, 0)
        // to (2, 0) and takes four horizontal bars.
        board->SetStart(board->GetAnchor(0, 1));
        board->SetEnd(board->GetAnchor(4, 1));
        board->SetCurrentPuzzle(true);
        audio = MakeSoundPlayer();
        board->SetAudioController(audio);
        board->AttachContructionAction.Add([this] { ++attached; });
        board->PlaceSuccessAction.Add([this](Construction&) { ++placed; });
        board->DestroySuccessAction.Add([this](Construction&) { ++returned; });
        board->HandlePlaceConstructionCallback.Add([this] { ++drops; });
        // Gives the board its first frame before Init, the order the road tests follow as well.
        rt.Tick(1.0 / 60);
        board->Init();
    }

    // A finger at `p` holds the piece yOffset higher.
    void DragAt(Vector2 piecePoint) { board->DragConstructionTo({piecePoint.x, piecePoint.y - board->yOffset()}); }

    int HighlightedSlots() const {
        int n = 0;
        for (const auto& b : board->blocks()) n += b->isHighlighted() ? 1 : 0;
        return n;
    }

    // Takes a new bar through the whole tray sequence and drops it on the centre of the named
    // slot. The returned pointer is good only if the drop succeeds, because a refused bar is
    // destroyed, so callers name a free slot. A placed bar also raises placed and drops by one,
    // which later counts must include.
    Bar* PlaceNewBar(const std::string& slot, BlockTypeEnum type = BlockTypeEnum::Horizontal, bool road = true) {
        Bar* bar = MakeBar(type, road);
        board->SetPlaceNew(true);
        board->AttachConstruction(bar);
        DragAt(FindSlot(*board, slot)->transform().position().xy());
        board->HandlePlaceConstruction();
        return bar;
    }

    PuzzleObject* board = nullptr;
    RecordingSoundPlayer* audio = nullptr;
    const std::vector<std::string>& sounds() const { return audio->oneShots; }
    // A tray piece that lands raises placed and drops; a tray piece that is refused raises drops
    // alone. A piece picked up from the board and refused raises returned and drops, and one that
    // is put back raises drops without placed.
    int attached = 0, placed = 0, returned = 0, drops = 0;
};

TEST_F(PlacementTest, BarSnapsFromSlotToSlotAndLandsOnAFreeOne) {
    // Fixes the random sequence so that runs repeat. The check on the drop sound still accepts
    // either of its two names, so it does not depend on the seed.
    engine::Random::Seed(7);
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    board->SetPlaceNew(true);
    board->AttachConstruction(bar);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Bridge_Sound/drag wood"});

    // Over Hoz-0-1, then over Hoz-1-1: exactly one slot lit at a time, white while free.
    Block* first = FindSlot(*board, "Hoz-0-1");
    Block* second = FindSlot(*board, "Hoz-1-1");
    // Hoz-0-1 joins the anchors at x = -2 and x = -1, so its centre is (-1.5, 0). The piece is
    // held 0.1 to the right of it and 0.05 above, to show that the slot lights without an exact
    // hit.
    DragAt({-1.4f, 0.05f});
    EXPECT_TRUE(first->isHighlighted());
    EXPECT_EQ(HighlightedSlots(), 1);
    EXPECT_EQ(first->highlightColor(), engine::Color::white());
    ASSERT_NE(first->highlightEffect(), nullptr);
    EXPECT_EQ(first->highlightEffect()->name(), "RoadHorizontalHighlight");
    DragAt({-0.6f, 0.05f});
    EXPECT_FALSE(first->isHighlighted());
    EXPECT_TRUE(second->isHighlighted());
    EXPECT_EQ(HighlightedSlots(), 1);
    // While held, the piece stays at the dragged point and does not jump to the slot centre at
    // (-0.5, 0). Only the highlight snaps; the piece is centred by the drop.
    EXPECT_NEAR(bar->transform().position().x, -0.6f, 1e-6f);
    EXPECT_NEAR(bar->transform().position().y, 0.05f, 1e-6f) << "the piece floats over the finger";

    board->HandlePlaceConstruction();
    EXPECT_TRUE(second->isOccupied);
    // The link between slot and bar is kept on both sides, and both must agree after a drop, since
    // picking the bar up has to clear both.
    EXPECT_EQ(second->bar.Get(), bar);
    EXPECT_EQ(bar->block.Get(), second);
    EXPECT_EQ(bar->transform().position(), second->transform().position()) << "centred on the slot";
    EXPECT_EQ(HighlightedSlots(), 0);
    EXPECT_EQ(CountRootsNamed("Build_FX"), 1);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(drops, 1);
    // One drag sound and one drop sound: moving from the first slot to the second adds none. The
    // size is asserted first because the index below would otherwise read past the end.
    ASSERT_EQ(sounds().size(), 2u);
    EXPECT_EQ(audio->volumes, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_TRUE(sounds()[1] == "Bridge_Sound/drop wood 1" || sounds()[1] == "Bridge_Sound/drop wood 2");
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING) << "a placed road bar starts a new search";
    EXPECT_EQ(board->currentPlaceObj(), nullptr);
}

TEST_F(PlacementTest, BarDroppedOnAnOccupiedSlotIsDestroyed) {
    PlaceNewBar("Hoz-1-1");
    // Lets the search started by the first bar finish before the next piece is taken up.
    rt.Advance(0.2);
    Bar* second = MakeBar(BlockTypeEnum::Horizontal, false);
    // The Ref turns false once its object is destroyed, so the test can ask about the bar after
    // the drop without touching a dead pointer.
    engine::Ref<Bar> secondRef(second);
    board->SetPlaceNew(true);
    board->AttachConstruction(second);
    Block* slot = FindSlot(*board, "Hoz-1-1");
    DragAt(slot->transform().position().xy());
    // A taken slot is still lit, but in red, so the colour and not the highlight alone tells
    // whether a release would land.
    EXPECT_EQ(slot->highlightColor(), engine::Color::red());
    EXPECT_EQ(slot->highlightEffect()->name(), "ConnectionHorizontalHighlight") << "a support bar's highlight";
    board->HandlePlaceConstruction();
    EXPECT_FALSE(secondRef) << "destroyed at once";
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(returned, 0) << "a new piece was never counted out of the tray";
    EXPECT_EQ(drops, 2);
    EXPECT_FALSE(slot->isHighlighted());
}

TEST_F(PlacementTest, BarDraggedOffTheBoardLosesItsHighlightAndIsDestroyed) {
    // This is a road bar on purpose: it still gets the connection highlight, whereas a horizontal
    // road bar gets a road highlight of its own.
    Bar* bar = MakeBar(BlockTypeEnum::Vertical, true);
    engine::Ref<Bar> ref(bar);
    board->SetPlaceNew(true);
    board->AttachConstruction(bar);
    Block* slot = FindSlot(*board, "Ver-0-0");
    DragAt(slot->transform().position().xy());
    EXPECT_EQ(slot->highlightEffect()->name(), "ConnectionVerticalHighlight") << "every vertical bar";
    DragAt({0, 5});  // above the board: a release here is refused, so nothing may promise a landing
    EXPECT_FALSE(slot->isHighlighted());
    EXPECT_EQ(board->nearestBlock(), nullptr);
    board->HandlePlaceConstruction();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(slot->isHighlighted());
    EXPECT_FALSE(slot->isOccupied);
}

// What glows white is where a release puts the bar, and only there. The 4 x 2
// board's drop area runs from x = -2.5 to 2.5 and y = -1 to 1; Hoz-2-1 is taken.
struct GlowCase {
    const char* name;
    // The whole path matters, not just its last point: a glow left behind by an earlier point
    // would show up in the lists the test compares.
    std::vector<Vector2> path;  // where the held bar floats, frame by frame; the last is the release
    const char* lands;          // the slot lit white and then occupied; null: nothing lit, bar refused
    const char* red;            // a taken slot shown red at the release, or null
};

// Combines the placement fixture with the case table, so each case starts on a new board with all
// counters at zero.
class GlowTest : public PlacementTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(GlowTest, GlowIsExactlyWhereTheReleaseLands) {
    const GlowCase& c = GetParam();
    // Takes one slot before the case begins. This bar already counts as placed, which is why the
    // final count is 2 for a landing and 1 for a refusal.
    PlaceNewBar("Hoz-2-1");
    rt.Advance(0.2);
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    engine::Ref<Bar> ref(bar);
    board->SetPlaceNew(true);
    board->AttachConstruction(bar);
    for (Vector2 p : c.path) DragAt(p);

    // Sorts the lit slots by colour; a colour other than white goes into the red list. Comparing
    // whole lists, not single slots, also catches a second glow somewhere else on the board.
    std::vector<std::string> white, red;
    for (const auto& b : board->blocks()) {
        if (!b->isHighlighted()) continue;
        (b->highlightColor() == engine::Color::white() ? white : red).push_back(b->gameObject().name());
    }
    EXPECT_EQ(white, c.lands ? std::vector<std::string>{c.lands} : std::vector<std::string>{});
    EXPECT_EQ(red, c.red ? std::vector<std::string>{c.red} : std::vector<std::string>{});

    board->HandlePlaceConstruction();
    if (c.lands) {
        // Stops here if the bar is gone, because the lines below read through the raw pointer.
        ASSERT_TRUE(ref) << "placed";
        ASSERT_NE(bar->block.Get(), nullptr);
        EXPECT_EQ(bar->block->gameObject().name(), c.lands);
    } else {
        EXPECT_FALSE(ref) << "refused and destroyed";
    }
    EXPECT_EQ(placed, c.lands ? 2 : 1);
    EXPECT_EQ(HighlightedSlots(), 0) << "the drop clears every glow";
}

// The outer anchors lie at x = -2 and x = 2, and the drop area reaches half a unit past them:
// -2.45 is inside and goes to Hoz-0-1, -2.55 is outside and is refused. Upwards there is no such
// margin: the top row lies at y = 1, so 0.95 lands on Hoz-1-2 and 1.05 is refused. The cases with
// several points show that the last one decides, even after the bar has left the board.
INSTANTIATE_TEST_SUITE_P(
    Positions, GlowTest,
    ::testing::Values(
        GlowCase{"OnAFreeSlot", {{-0.5f, 0.0f}}, "Hoz-1-1", nullptr},
        GlowCase{"InTheMarginInside", {{-2.45f, 0.0f}}, "Hoz-0-1", nullptr},
        GlowCase{"JustOutsideLeft", {{-2.55f, 0.0f}}, nullptr, nullptr},
        GlowCase{"OverTheLeftBankAfterTheBoard", {{-1.5f, 0.0f}, {-2.0f, 0.0f}, {-3.5f, 0.0f}}, nullptr, nullptr},
        GlowCase{"JustAboveTheTop", {{-0.5f, 0.0f}, {-0.5f, 1.05f}}, nullptr, nullptr},
        GlowCase{"JustInsideTheTop", {{-0.5f, 0.95f}}, "Hoz-1-2", nullptr},
        GlowCase{"OverATakenSlot", {{-0.5f, 0.0f}, {0.5f, 0.0f}}, nullptr, "Hoz-2-1"},
        GlowCase{"OutAndBackIn", {{-0.5f, 0.0f}, {-4.0f, 0.0f}, {1.5f, 0.0f}}, "Hoz-3-1", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, BarOfAnOrientationTheBoardLacksIsDestroyed) {
    // A board 2 wide and 0 high has a single row of anchors and no cell for a diagonal to cross,
    // so a DiagLeft bar can find no slot on it.
    PuzzleObject* flat = MakeBoard(2, 0, 1.0f, "Flat");
    Bar* bar = MakeBar(BlockTypeEnum::DiagLeft, false);
    engine::Ref<Bar> ref(bar);
    flat->AttachConstruction(bar);
    // The finger point is passed directly because DragAt would move the piece of the fixture's own
    // board.
    flat->DragConstructionTo({0, -0.5f});
    EXPECT_EQ(flat->nearestBlock(), nullptr);
    flat->HandlePlaceConstruction();
    EXPECT_FALSE(ref);
}

struct RadiusCase {
    // Distance straight up from the target anchor, in world units.
    float offset;
    bool placed;
};

class JointRadiusTest : public PlacementTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(JointRadiusTest, JointGoesToAnAnchorWithinHalfAUnit) {
    PlaceNewBar("Hoz-0-1");  // its ends, (0,1) and (1,1), become candidates
    Anchor* target = board->GetAnchor(1, 1);
    Vector2 at = target->transform().position().xy();
    Joint* joint = MakeJoint();
    engine::Ref<Joint> ref(joint);
    board->SetPlaceNew(true);
    board->AttachConstruction(joint);
    DragAt({at.x, at.y + GetParam().offset});
    // The board has 5 x 3 = 15 anchors, but just the two ends of the one bar are open to a joint.
    EXPECT_EQ(board->possibleAnchors().size(), 2u);
    board->HandlePlaceConstruction();
    if (GetParam().placed) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(joint->connectedAnchor.Get(), target);
        // The size is asserted before the index is used; one entry also shows that the drop did
        // not add the joint twice.
        ASSERT_EQ(target->joints.size(), 1u);
        EXPECT_EQ(target->joints[0].Get(), joint);
        EXPECT_EQ(joint->transform().position(), target->transform().position());
        EXPECT_EQ(placed, 2);
    } else {
        EXPECT_FALSE(ref);
        EXPECT_TRUE(target->joints.empty());
        EXPECT_EQ(placed, 1);
    }
}

// The label and the offset make the test name, so a failing distance can be read from the report.
INSTANTIATE_TEST_SUITE_P(Radius, JointRadiusTest,
                         ::testing::Values(RadiusCase{0.0f, true}, RadiusCase{0.5f, true}, RadiusCase{0.51f, false}),
                         [](const auto& info) { return case_names::Of("offset", info.param.offset); });

TEST_F(PlacementTest, JointOnABoardWithoutBarsHasNowhereToGo) {
    Joint* joint = MakeJoint();
    engine::Ref<Joint> ref(joint);
    board->SetPlaceNew(true);
    board->AttachConstruction(joint);
    // The joint is held exactly over an anchor, so distance cannot be the reason for the refusal:
    // with no bar on the board there is no candidate at all.
    DragAt(board->GetAnchor(2, 1)->transform().position().xy());
    EXPECT_TRUE(board->possibleAnchors().empty());
    board->HandlePlaceConstruction();
    EXPECT_FALSE(ref);
}

TEST_F(PlacementTest, JointMarkersLightUpForTheHeldKindOnly) {
    board->SetHasJoint(true);
    board->PrepareJointHighlight();
    PlaceNewBar("Hoz-0-1");
    Joint* joint = MakeJoint("balloon");
    board->SetPlaceNew(true);
    board->AttachConstruction(joint);
    // (3, 3) is more than two units from the nearest anchor. The markers light all the same,
    // because they show every place the held joint could go and not the one nearest to it.
    DragAt({3, 3});
    EXPECT_EQ(board->GetAnchor(0, 1)->jointHighlight->sprite(), "balloon-marker");
    EXPECT_EQ(board->GetAnchor(1, 1)->jointHighlight->sprite(), "balloon-marker");
    EXPECT_EQ(board->GetAnchor(2, 1)->jointHighlight->sprite(), "") << "not at the end of a bar";
    board->HandlePlaceConstruction();
    // The release at that distance is refused, and the markers must go out then just as after a
    // landing.
    EXPECT_EQ(board->GetAnchor(0, 1)->jointHighlight->sprite(), "");
}

TEST_F(PlacementTest, RoadBarPickedUpAndDroppedOffTheBoardGoesBackToTheTray) {
    // One bar after another, each placed once the previous search has finished.
    for (const char* slot : {"Hoz-0-1", "Hoz-1-1", "Hoz-2-1"}) {
        PlaceNewBar(slot);
        rt.Advance(0.2);
    }
    // The fourth bar closes the gap to the end anchor, so the search it starts is the first one
    // that can succeed.
    Bar* last = PlaceNewBar("Hoz-3-1");
    rt.Advance(0.2);
    ASSERT_TRUE(board->canGo());
    Vector3 scaleBefore = last->transform().localScale();

    // Picking up empties the slot at once but leaves the path finder alone. Its SUCCESS still
    // describes the road with this bar in it until the drop starts a new search.
    board->ReClickConstructionHandle(*last);
    Block* slot = FindSlot(*board, "Hoz-3-1");
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_EQ(slot->bar.Get(), nullptr);
    EXPECT_EQ(last->block.Get(), nullptr);
    EXPECT_EQ(last->transform().localScale(), scaleBefore) << "a piece from the board keeps its scale";
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::SUCCESS) << "picking up does not search";

    // Taken before the drop, while the bar is still alive; the raw pointer must not be used after
    // the refusal.
    engine::Ref<Bar> ref(last);
    DragAt({8, 0});
    board->HandlePlaceConstruction();
    EXPECT_FALSE(ref);
    EXPECT_EQ(returned, 1);
    // Still the four bars from the tray: a piece taken from the board was counted when it first
    // landed and goes into returned instead.
    EXPECT_EQ(placed, 4);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING) << "the road is searched again";
    rt.Advance(0.2);
    EXPECT_FALSE(board->canGo());
}

TEST_F(PlacementTest, PickedUpJointLeavesItsAnchor) {
    PlaceNewBar("Hoz-0-1");
    Joint* joint = MakeJoint();
    board->SetPlaceNew(true);
    board->AttachConstruction(joint);
    DragAt(board->GetAnchor(0, 1)->transform().position().xy());
    board->HandlePlaceConstruction();
    ASSERT_EQ(joint->connectedAnchor.Get(), board->GetAnchor(0, 1));

    // Picked up and put on the bar's other end.
    board->ReClickConstructionHandle(*joint);
    EXPECT_TRUE(board->GetAnchor(0, 1)->joints.empty());
    // The link is cleared on the joint as well as in the anchor's list. If one side were left, the
    // joint would seem to sit on two anchors after the next drop.
    EXPECT_EQ(joint->connectedAnchor.Get(), nullptr);
    DragAt(board->GetAnchor(1, 1)->transform().position().xy());
    board->HandlePlaceConstruction();
    EXPECT_EQ(joint->connectedAnchor.Get(), board->GetAnchor(1, 1));
    EXPECT_EQ(board->GetAnchor(1, 1)->joints.size(), 1u);
    // The count is the bar plus the joint's first landing. SetPlaceNew is not called again before
    // the second drop, and the first one has already cleared the flag.
    EXPECT_EQ(placed, 2) << "only pieces from the tray count as placed";
}

TEST_F(PlacementTest, NewPieceIsScaledByTheBoardOnce) {
    PuzzleObject* big = MakeBoard(2, 1, 2.0f, "Big");
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    big->SetPlaceNew(true);
    big->AttachConstruction(bar);
    // Taking up a new piece multiplies its scale by that of the board, here 1 x 2 = 2 on each
    // axis.
    EXPECT_EQ(bar->transform().localScale(), Vector3(2, 2, 2));
    big->DragConstructionTo({-1, -0.5f});
    big->HandlePlaceConstruction();
    EXPECT_FALSE(big->isPlaceNew());
    // Checks the world scale and not the local one: a local scale of 2 kept under a parent of
    // scale 2 would come to 4.
    EXPECT_FLOAT_EQ(bar->transform().lossyScale().x, 2.0f) << "its world size kept inside the slot";
}

TEST_F(PlacementTest, ClickablePiecesPlacedByTheLevelArePickedUpByATouch) {
    PuzzleObject* authored = MakeBoard(2, 1, 1.0f, "Authored");
    Bar* fixed = MakeBar(BlockTypeEnum::Horizontal, true);
    Bar* loose = MakeBar(BlockTypeEnum::Horizontal, true);
    loose->isClickable = true;
    // AddBar fills the slots directly, without the hand, as a level does with the pieces it starts
    // with.
    FindSlot(*authored, "Hoz-0-0")->AddBar(fixed);
    FindSlot(*authored, "Hoz-1-0")->AddBar(loose);
    rt.Tick(1.0 / 60);  // the board's first frame wires the touches
    authored->SetCurrentPuzzle(true);

    // A piece that is not clickable leaves the hand empty when touched, so the next touch starts
    // from a clean state.
    fixed->TouchDown();
    EXPECT_EQ(authored->currentPlaceObj(), nullptr);
    loose->TouchDown();
    EXPECT_EQ(authored->currentPlaceObj(), loose);
    EXPECT_FALSE(FindSlot(*authored, "Hoz-1-0")->isOccupied);
}

// The hold as a gesture owner drives it, with no touch read: the piece goes where
// it is let go, and a cancelled hold is refused wherever the piece is.
TEST_F(PlacementTest, HoldDrivenWithoutTouchesPlacesOnReleaseAndRefusesOnCancel) {
    PiecePlacement& hand = board->placement();
    Block* slot = FindSlot(*board, "Hoz-1-1");
    Vector2 finger = slot->transform().position().xy() - Vector2{0.0f, board->yOffset()};

    Bar* placedBar = MakeBar(BlockTypeEnum::Horizontal, true);
    // The flag is set before each hold of a tray piece, since it decides how the end of the hold
    // is counted.
    hand.SetPlaceNew(true);
    hand.BeginHold(*placedBar);
    EXPECT_TRUE(hand.isHolding());
    hand.DragTo(finger);
    hand.Release();
    EXPECT_FALSE(hand.isHolding());
    EXPECT_EQ(placedBar->block.Get(), slot);
    EXPECT_EQ(placed, 1);

    // A new piece held over a free slot, then cancelled: destroyed, never counted.
    Bar* newBar = MakeBar(BlockTypeEnum::Horizontal, true);
    engine::Ref<Bar> newRef(newBar);
    hand.SetPlaceNew(true);
    hand.BeginHold(*newBar);
    hand.DragTo(FindSlot(*board, "Hoz-0-1")->transform().position().xy() - Vector2{0.0f, board->yOffset()});
    ASSERT_TRUE(FindSlot(*board, "Hoz-0-1")->isHighlighted());
    hand.Cancel();
    EXPECT_FALSE(newRef);
    EXPECT_FALSE(FindSlot(*board, "Hoz-0-1")->isOccupied);
    EXPECT_EQ(HighlightedSlots(), 0);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(returned, 0);

    // A piece taken off the board and cancelled goes back to the tray.
    rt.Advance(0.2);
    board->ReClickConstructionHandle(*placedBar);
    // The bar hangs over its own free slot, where a release would land, so the refusal can come
    // from the cancel alone.
    hand.DragTo(finger);
    hand.Cancel();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_EQ(drops, 3) << "every drop ends with the callback, a cancelled one too";
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING) << "the road is searched again";

    hand.Cancel();  // nothing held: nothing happens
    EXPECT_EQ(drops, 3);
}

TEST_F(PlacementTest, BoardWithoutSoundPlayerIsSilent) {
    // The recording player still exists and the counters still work; it is merely detached from
    // the board, so an empty list means the board asked for no sound.
    board->SetAudioController(nullptr);
    PlaceNewBar("Hoz-0-1");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(placed, 1);
}

}  // namespace

namespace {

// A stand-in for a tray button, lying in the world at (-3, -3): a press on it
// puts its piece in the board's hand and hands the finger to the board.
class StandInButton : public engine::Component {
public:
    PuzzleObject* board = nullptr;
    // Must be set before the button is pressed, because the press passes it on unchecked.
    Construction* piece = nullptr;
    // Keeps the answer of Take, so a test can tell whether the board accepted the finger as well
    // as the piece.
    bool handedOver = false;
    // The piece goes into the hand before the finger is handed over, so the finger has something
    // to drag. If Take refuses, the piece stays in the hand.
    void OnPointerDown(const engine::PointerEventData& e) override {
        board->SetPlaceNew(true);
        board->AttachConstruction(piece);
        handedOver = PlacementInput::Of(*board).Take(e);
    }
};

// Adds a camera, an event system and a tray button, so that drags start from queued pointer
// events. The base constructor has run by then, which is why the button can be given the finished
// board.
class TouchDragTest : public PlacementTest {
protected:
    TouchDragTest() {
        // Portrait 1080 x 1920 with 5 units above and below the centre: 192 pixels a unit.
        engine::Camera::SetScreenSize(1080, 1920);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        engine::EventSystem::Get();
        auto* buttonObject = engine::GameObject::Create("Stand-in Button");
        buttonObject->transform().SetPosition({-3.0f, -3.0f, 0.0f});
        // A 1 x 1 box centred on the button covers -3.5 to -2.5 on both axes, so a press at (-3,
        // -3) hits its middle.
        buttonObject->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        button = buttonObject->AddComponent<StandInButton>();
        button->board = board;
    }
    // Turns a world point into screen pixels and queues the event; a point one unit right of the
    // centre becomes 192 pixels right of it. Nothing happens until the next tick reads the queue.
    void Touch(engine::RawPointerEvent::Kind kind, Vector2 world) {
        engine::Input::QueueEvent({kind, camera->WorldToScreenPoint(world), 0, engine::PointerSource::Finger});
    }
    engine::Camera* camera = nullptr;
    StandInButton* button = nullptr;
};

TEST_F(TouchDragTest, FingerDragsABarFromTheTrayOntoASlot) {
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    button->piece = bar;
    Block* target = FindSlot(*board, "Hoz-2-1");
    Vector2 slotAt = target->transform().position().xy();
    Vector2 finger{slotAt.x, slotAt.y - board->yOffset()};  // the piece floats above the finger

    Touch(engine::RawPointerEvent::Kind::Down, {-3, -3});
    rt.Tick(1.0 / 60);
    ASSERT_TRUE(button->handedOver);
    EXPECT_TRUE(board->isDragging());
    // The piece is under the finger's control from the frame of the press. The tolerance is wider
    // than in the direct drags because the point has gone to pixels and back.
    EXPECT_NEAR(bar->transform().position().x, -3.0f, 1e-3f);
    Touch(engine::RawPointerEvent::Kind::Move, finger);
    rt.Tick(1.0 / 60);
    EXPECT_TRUE(target->isHighlighted());
    EXPECT_EQ(drops, 0);
    Touch(engine::RawPointerEvent::Kind::Up, finger);
    rt.Tick(1.0 / 60);  // the finger's last frame: the drop
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(target->isOccupied);
    EXPECT_EQ(bar->block.Get(), target);
    EXPECT_EQ(placed, 1);
    // One more frame after the finger has gone, to show that the finished drag is not dropped a
    // second time.
    rt.Tick(1.0 / 60);
    EXPECT_EQ(drops, 1) << "one drop per drag";
}

TEST_F(TouchDragTest, OnlyTheCurrentBoardTakesTouches) {
    board->SetCurrentPuzzle(false);
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    button->piece = bar;
    Touch(engine::RawPointerEvent::Kind::Down, {-3, -3});
    rt.Tick(1.0 / 60);
    Touch(engine::RawPointerEvent::Kind::Up, {0, 0});
    rt.Advance(0.1);
    // The button still puts its piece in the hand, but a board that is not current refuses the
    // finger. So the release over the board causes no drop and the bar stays held.
    EXPECT_FALSE(button->handedOver);
    EXPECT_FALSE(board->isDragging());
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(board->currentPlaceObj(), bar);
}

// The board reads no touches of its own: a finger nobody handed the piece to
// leaves it where it is.
TEST_F(TouchDragTest, APieceInTheHandIgnoresAFingerItWasNotHanded) {
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    board->SetPlaceNew(true);
    board->AttachConstruction(bar);
    // A copy of the position, so the comparison at the end is with the value from before the
    // touches.
    const Vector3 before = bar->transform().position();
    // The finger goes down right on a free slot and moves along it, where a piece that did follow
    // would visibly move or be dropped.
    Vector2 slotAt = FindSlot(*board, "Hoz-2-1")->transform().position().xy();
    Touch(engine::RawPointerEvent::Kind::Down, slotAt);
    rt.Tick(1.0 / 60);
    Touch(engine::RawPointerEvent::Kind::Move, slotAt + Vector2{0.5f, 0.0f});
    rt.Tick(1.0 / 60);
    Touch(engine::RawPointerEvent::Kind::Up, slotAt + Vector2{0.5f, 0.0f});
    rt.Advance(0.1);
    EXPECT_EQ(bar->transform().position(), before);
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(board->currentPlaceObj(), bar);
}

}  // namespace
