// The Sandbox scene played headless with scripted touches: pieces come out of the
// development tray (the level's item tray in a grid) onto the board, go back when
// dragged off it, and a joined road readies Go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameStartup.h"
#include "dev/DevTray.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"
#include "dev/SandboxScene.h"
#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/PuzzleObject.h"
#include "support/CaseNames.h"

using namespace pw;
using engine::Vector2;

namespace {

// Plays the sandbox scene without a window by feeding touches to a HeadlessHost, then reads the
// board, the tray and the status text to see what they did. The fixture registers art and scenes
// before a test begins, and Load has to come first in the test because board(), tray() and the
// drag helpers all go through the scene pointer it sets. Buttons are touched in screen coordinates
// and the board in world coordinates. A touch takes effect only when a frame runs after it, so
// presses, moves and lifts are each followed by one.
std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? env : "assets";
}

class SandboxSceneTest : public ::testing::Test {
protected:
    // Members are built before this body, so the Runtime already exists when start-up registers
    // the scenes. The result is kept in a field because a gtest ASSERT cannot be used in a
    // constructor; Load checks it instead.
    SandboxSceneTest() {
        engine::Log::SetEcho(false);
        registered = GameStartup::Run({.stages = StartupStage::Art | StartupStage::Scenes, .assetsDir = AssetsDir()});
    }
    // The echo switch is global to the program, so it is turned back on for the tests that follow.
    ~SandboxSceneTest() override { engine::Log::SetEcho(true); }

    // Loads the named scene and fills in the scene pointer. The lookups come after the two frames
    // because the board and the tray buttons' positions are needed by the touches that follow.
    void Load(const std::string& name = SandboxScene::SCENE) {
        ASSERT_TRUE(registered);
        ASSERT_TRUE(rt.LoadSceneNow(name));
        // The first frames run the board's set-up and lay the interface out.
        host.Frames(2);
        scene = engine::FindFirstObjectOfType<SandboxScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(board(), nullptr);
        ASSERT_NE(tray(), nullptr);
    }

    PuzzleObject* board() const { return scene->board(); }
    DevTray* tray() const { return scene->tray(); }
    std::size_t Line(const std::string& id) const { return tray()->IndexOf(id); }

    // Finds a slot by its object's name, such as "Hoz-3-3", and gives null when no slot has it.
    Block* Slot(const std::string& name) const {
        for (const auto& ref : board()->blocks()) {
            if (ref && ref->gameObject().name() == name) return ref.Get();
        }
        return nullptr;
    }

    // Gives the middle of a component's screen rectangle, the point to touch. A null component or
    // one without a RectTransform gives (-1, -1).
    static Vector2 CentreOf(engine::Component* c) {
        auto* rect = c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->screenRect().center() : Vector2{-1, -1};
    }

    // The road lies along row 3, so x = 2 gives "Hoz-2-3", the slot between anchors (2, 3) and (3,
    // 3).
    static std::string RoadSlot(int x) { return "Hoz-" + std::to_string(x) + "-3"; }

    // Where the finger goes for the held piece to float over `piecePoint`.
    Vector2 FingerFor(Vector2 piecePoint) const { return {piecePoint.x, piecePoint.y - board()->yOffset()}; }

    // Press, carry, lift: one frame each, as the board sees a quick real drag.
    void DragWorld(Vector2 fromWorld, Vector2 toWorld) {
        host.TouchDownWorld(fromWorld);
        host.Frame();
        host.TouchMoveWorld(toWorld);
        host.Frame();
        host.TouchUpWorld(toWorld);
        host.Frame();
    }
    // Changes coordinates midway: the press hits the button in screen space, while the move and
    // lift are in world space. The finger stops short of the slot by the board's yOffset, since
    // the held piece floats that far from it.
    void DragFromTray(const std::string& id, const std::string& slotName) {
        host.TouchDown(CentreOf(tray()->button(Line(id))));
        host.Frame();
        Vector2 finger = FingerFor(Slot(slotName)->transform().position().xy());
        host.TouchMoveWorld(finger);
        host.Frame();
        host.TouchUpWorld(finger);
        host.Frame();
    }

    // The same drag for joints, which sit on anchors and not in slots.
    void DragFromTray(const std::string& id, Anchor* anchor) {
        host.TouchDown(CentreOf(tray()->button(Line(id))));
        host.Frame();
        Vector2 finger = FingerFor(anchor->transform().position().xy());
        host.TouchMoveWorld(finger);
        host.Frame();
        host.TouchUpWorld(finger);
        host.Frame();
    }
    // Road bars along the road's row from start to end.
    void JoinRoad() {
        // With a width of 8 this fills Hoz-0-3 to Hoz-7-3, one bar for each step from the start to
        // the end.
        for (int x = 0; x < board()->width(); ++x) {
            DragFromTray("road_horizontal", RoadSlot(x));
            // A placement while a search still runs starts none, so let each search end.
            host.Frames(12);
        }
        ASSERT_TRUE(board()->canGo());
    }
    // The press and the lift fall on separate frames, so the button sees a full click.
    void PressGo() {
        Vector2 go = CentreOf(scene->goButton.Get());
        host.TouchDown(go);
        host.Frame();
        host.TouchUp(go);
        host.Frame();
    }

    bool registered = false;
    // Declared before the host, which is built from it and must be destroyed first.
    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    // Set by Load. It does not follow a rebuilt scene by itself, so a test that resets the board
    // has to look it up again.
    SandboxScene* scene = nullptr;
};

TEST_F(SandboxSceneTest, OffersEveryPieceKindWithTheRoadEndsPinned) {
    Load();
    for (const char* id : {"road_horizontal", "road_vertical", "road_diag_left", "road_diag_right", "support_horizontal",
                           "support_vertical", "support_diag_left", "support_diag_right", "joint", "balloon", "weight",
                           "portal"}) {
        std::size_t line = Line(id);
        // Checked before the index is used, so an id the tray lacks stops the test here and is
        // named in the message.
        ASSERT_LT(line, tray()->entryCount()) << id;
        EXPECT_GT(tray()->count(line), 0) << id;
        EXPECT_TRUE(tray()->visible(line)) << id;
        EXPECT_EQ(tray()->counterText(line), std::to_string(tray()->count(line))) << id;
    }
    EXPECT_EQ(board()->width(), 8);
    EXPECT_EQ(board()->height(), 4);
    ASSERT_TRUE(board()->start());
    ASSERT_TRUE(board()->end());
    // Both road ends carry a joint before the player has placed anything. That is why hasJoint()
    // is already true while canGo() is still false: a pinned end is not a road.
    EXPECT_FALSE(board()->start()->joints.empty());
    EXPECT_FALSE(board()->end()->joints.empty());
    EXPECT_TRUE(board()->hasJoint());
    EXPECT_FALSE(board()->canGo());
}

// One drag to try. The slot must have the same orientation as the piece, and the id also names the
// test case.
struct TrayDrop {
    const char* id;
    const char* slot;
};

// Adds the parameter to the scene fixture, so these cases share its Load and touch helpers.
class TrayDropTest : public SandboxSceneTest, public ::testing::WithParamInterface<TrayDrop> {};

TEST_P(TrayDropTest, PressingAButtonAndDraggingOntoASlotPlacesTheBarAndCountsItOff) {
    Load();
    const TrayDrop& drop = GetParam();
    const std::size_t line = Line(drop.id);
    const int before = tray()->count(line);
    Block* slot = Slot(drop.slot);
    ASSERT_NE(slot, nullptr);
    // The slot has to start empty, or the later occupied check would prove nothing.
    ASSERT_FALSE(slot->isOccupied);

    // The press alone puts a fresh piece of that kind in the hand.
    host.TouchDown(CentreOf(tray()->button(line)));
    host.Frame();
    Construction* held = board()->currentPlaceObj();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id, drop.id);
    EXPECT_TRUE(held->isClickable);
    EXPECT_EQ(tray()->count(line), before);  // counted off only once placed

    Vector2 finger = FingerFor(slot->transform().position().xy());
    host.TouchMoveWorld(finger);
    host.Frame();
    // The highlight is read between the move and the lift, while the piece still hovers over the
    // slot.
    EXPECT_TRUE(slot->isHighlighted());
    host.TouchUpWorld(finger);
    host.Frame();

    EXPECT_TRUE(slot->isOccupied);
    ASSERT_TRUE(slot->bar);
    EXPECT_EQ(slot->bar->id, drop.id);
    // The bar must snap onto the slot's own position, not stay where the finger let go.
    EXPECT_NEAR(Vector2::Distance(slot->bar->transform().position().xy(), slot->transform().position().xy()), 0.0f,
                1e-4f);
    // The hand has to be empty again after the drop.
    EXPECT_FALSE(board()->currentPlaceObj());
    EXPECT_EQ(tray()->count(line), before - 1);
    EXPECT_EQ(tray()->counterText(line), std::to_string(before - 1));
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, TrayDropTest,
                         ::testing::Values(TrayDrop{"road_horizontal", "Hoz-0-3"},
                                           TrayDrop{"road_vertical", "Ver-4-1"},
                                           TrayDrop{"support_diag_left", "DiagLeft-2-1"},
                                           TrayDrop{"support_diag_right", "DiagRight-5-0"}),
                         case_names::ByField<&TrayDrop::id>{});

TEST_F(SandboxSceneTest, APieceDroppedOffTheBoardFromTheTrayIsNotCounted) {
    Load();
    const std::size_t line = Line("road_horizontal");
    const int before = tray()->count(line);
    host.TouchDown(CentreOf(tray()->button(line)));
    host.Frame();
    // A Ref turns false once its object is destroyed, which the check after the drop relies on. A
    // raw pointer could not show that.
    engine::Ref<Construction> held = board()->currentPlaceObj();
    ASSERT_TRUE(held);
    // Lifted over the water, below the board.
    host.TouchMoveWorld({0.0f, -5.0f});
    host.Frame();
    host.TouchUpWorld({0.0f, -5.0f});
    host.Frame();
    EXPECT_FALSE(held);
    // The piece was not counted off while it was held, so dropping it must leave the count alone
    // and not add one.
    EXPECT_EQ(tray()->count(line), before);
}

TEST_F(SandboxSceneTest, ABarDraggedOffTheBoardGoesBackToItsHiddenButton) {
    Load();
    const std::size_t line = Line("road_vertical");
    const int stock = tray()->count(line);
    const std::string slots[] = {"Ver-1-1", "Ver-2-1", "Ver-3-1", "Ver-4-1", "Ver-5-1", "Ver-6-1"};
    // Only six slot names are listed above, so a larger stock would index past the array.
    ASSERT_LE(stock, 6);
    // Uses up the whole stock, one vertical bar to a slot, so that the button runs empty.
    for (int i = 0; i < stock; ++i) DragFromTray("road_vertical", slots[i]);
    EXPECT_EQ(tray()->count(line), 0);
    // The empty button shrinks away first, as the level's tray does.
    host.Seconds(ItemTray::SHRINK_DURATION + 0.05);
    EXPECT_FALSE(tray()->visible(line));

    // Touch the last bar where it lies and carry it into the water.
    Block* slot = Slot(slots[stock - 1]);
    // Held as a Ref so that the bar's destruction can be seen after the drag.
    engine::Ref<Bar> bar = slot->bar;
    ASSERT_TRUE(bar);
    // A placed bar is picked up at the point where it lies, so the press uses the slot's position
    // without the finger offset.
    DragWorld(slot->transform().position().xy(), {0.0f, -5.0f});

    EXPECT_FALSE(bar);  // destroyed at the drop
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_FALSE(slot->bar);
    // The count goes from 0 to 1, which must also bring back the hidden button and its counter
    // text.
    EXPECT_EQ(tray()->count(line), 1);
    EXPECT_TRUE(tray()->visible(line));
    EXPECT_EQ(tray()->counterText(line), "1");
    // Every other bar stays where it was.
    for (int i = 0; i + 1 < stock; ++i) EXPECT_TRUE(Slot(slots[i])->isOccupied) << slots[i];
}

// Whether every picture of the piece is in the frame being drawn.
bool Drawn(const Construction& piece) {
    // Builds the draw list anew, so the answer reflects the piece as it is at this moment.
    const engine::DrawList& frame = engine::RenderSystem::Get().Build();
    std::vector<engine::SpriteRenderer*> art = piece.gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    // Without this a piece with no sprites would pass, as the loop below would find nothing
    // missing.
    if (art.empty()) return false;
    for (engine::SpriteRenderer* picture : art) {
        const std::uint64_t source = picture->gameObject().instanceId();
        // An item belongs to a sprite when its source is that sprite's object id. An item with no
        // indices puts nothing on screen and does not count.
        bool found = std::any_of(frame.items.begin(), frame.items.end(), [source](const engine::DrawItem& item) {
            return item.source == source && item.indexCount > 0;
        });
        if (!found) return false;
    }
    return true;
}

// The parameter is the tray id of the joint kind, used both to find the button and to check the
// piece in the hand.
class TrayJointTest : public SandboxSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrayJointTest, AJointFromTheTrayIsDrawnInTheHandAndOnItsAnchorAndCountedOnlyWhilePlaced) {
    Load();
    const char* id = GetParam();
    const std::size_t line = Line(id);
    const int stock = tray()->count(line);
    // A joint goes on an anchor at the end of a placed bar.
    DragFromTray("road_horizontal", "Hoz-1-3");
    // The bar in Hoz-1-3 runs from anchor (1, 3) to anchor (2, 3). This is its right end, away
    // from the start and so free of the fixed pin.
    Anchor* anchor = board()->GetAnchor(2, 3);
    ASSERT_NE(anchor, nullptr);
    // Copied now because the position is needed for the drop and again for the later pick-up.
    const Vector2 at = anchor->transform().position().xy();

    host.TouchDown(CentreOf(tray()->button(line)));
    host.Frame();
    engine::Ref<Construction> held = board()->currentPlaceObj();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->id, id);
    host.TouchMoveWorld(FingerFor(at));
    host.Frame();
    EXPECT_TRUE(held->gameObject().activeInHierarchy());
    // Drawn while held, before any anchor has it. The same check after the drop covers the placed
    // state.
    EXPECT_TRUE(Drawn(*held)) << "in the hand";
    EXPECT_EQ(tray()->count(line), stock);
    host.TouchUpWorld(FingerFor(at));
    host.Frame();
    // The held object itself must survive the drop: it is placed, not swapped for a copy.
    ASSERT_TRUE(held);
    // Exactly one joint on the anchor, and the next line checks that it is the one that was
    // carried.
    ASSERT_EQ(anchor->joints.size(), 1u);
    EXPECT_EQ(anchor->joints.front().Get(), held->joint.Get());
    EXPECT_TRUE(Drawn(*held)) << "on the anchor";
    EXPECT_EQ(tray()->count(line), stock - 1);

    // Carried off the board into the water, it goes back to the tray.
    DragWorld(at, {0.0f, -5.0f});
    EXPECT_FALSE(held);
    EXPECT_TRUE(anchor->joints.empty());
    // A placed joint was counted off, so taking it away gives one back: from stock - 1 to stock.
    EXPECT_EQ(tray()->count(line), stock);

    // One taken from the tray and let go over the water was never counted off.
    host.TouchDown(CentreOf(tray()->button(line)));
    host.Frame();
    held = board()->currentPlaceObj();
    ASSERT_TRUE(held);
    host.TouchMoveWorld({0.0f, -5.0f});
    host.Frame();
    host.TouchUpWorld({0.0f, -5.0f});
    host.Frame();
    EXPECT_FALSE(held);
    // Still stock and not stock + 1: only a piece that had been placed is given back.
    EXPECT_EQ(tray()->count(line), stock);
    EXPECT_EQ(tray()->counterText(line), std::to_string(stock));
}

// The ids can serve as test names directly because they hold only letters, which gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryJointKind, TrayJointTest, ::testing::Values("joint", "balloon", "weight", "portal"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(SandboxSceneTest, APlacedBarMovedToAnotherSlotKeepsTheCount) {
    Load();
    const std::size_t line = Line("road_horizontal");
    DragFromTray("road_horizontal", "Hoz-3-3");
    // Read after the first placement, so it is already one below the stock. The move must neither
    // take another nor give one back.
    const int after = tray()->count(line);
    Block* from = Slot("Hoz-3-3");
    Block* to = Slot("Hoz-5-1");
    // The press goes to the bar itself, while the target is shifted by the finger offset because
    // the bar floats once it is held.
    DragWorld(from->transform().position().xy(), FingerFor(to->transform().position().xy()));
    EXPECT_FALSE(from->isOccupied);
    EXPECT_TRUE(to->isOccupied);
    EXPECT_EQ(tray()->count(line), after);
}

TEST_F(SandboxSceneTest, JoiningStartAndEndReadiesGo) {
    Load();
    for (int x = 0; x < board()->width(); ++x) {
        // Checked before each bar, so even seven of the eight must not ready Go.
        EXPECT_FALSE(board()->canGo()) << "before bar " << x;
        DragFromTray("road_horizontal", RoadSlot(x));
        // Gives the path search time to end before the next placement, as in JoinRoad.
        host.Frames(12);
    }
    EXPECT_TRUE(board()->canGo());
    EXPECT_EQ(scene->status->text, "Road joined: press Go!");
    // Eight bars in a row join nine anchors, and the path lists them in order with both ends
    // included.
    ASSERT_EQ(board()->possiblePaths().size(), 9u);
    EXPECT_EQ(board()->possiblePaths().front().Get(), board()->start());
    EXPECT_EQ(board()->possiblePaths().back().Get(), board()->end());
    // The stock of eight horizontal road bars is exactly the board's width, so the finished road
    // empties the button and hides it.
    EXPECT_EQ(tray()->count(Line("road_horizontal")), 0);
    EXPECT_FALSE(tray()->visible(Line("road_horizontal")));
}

TEST_F(SandboxSceneTest, GoWithAJoinedRoadRunsTheBoardAndClosesTheTray) {
    Load();
    JoinRoad();
    // Pins the inner anchors 1 to 7. Anchors 0 and 8 are the start and the end, which have their
    // joints already.
    for (int x = 1; x < board()->width(); ++x) DragFromTray("joint", board()->GetAnchor(x, 3));
    PressGo();

    EXPECT_TRUE(scene->running());
    EXPECT_TRUE(board()->isPlaying());
    EXPECT_TRUE(board()->jointSuccess());
    EXPECT_TRUE(tray()->locked());
    EXPECT_FALSE(scene->trayArea->activeInHierarchy());
    EXPECT_FALSE(scene->goButton->gameObject().activeInHierarchy());
    Bar* first = Slot(RoadSlot(0))->bar.Get();
    ASSERT_NE(first, nullptr);
    // The bar in the first slot touches the start anchor and is marked as the beginning of the
    // road.
    EXPECT_TRUE(first->isStart);
    EXPECT_EQ(scene->status->text, "Go! Will it hold?");
    // Nothing comes out of the tray or off the board while it runs.
    EXPECT_EQ(tray()->CreatePiece(Line("road_vertical")), nullptr);
    // The bar can still be found at this point, so the empty hand after the touch comes from the
    // running board and not from a missed bar.
    EXPECT_EQ(SandboxScene::PieceAt(*board(), first->transform().position().xy()), first);
    host.TouchDownWorld(first->transform().position().xy());
    host.Frame();
    EXPECT_EQ(board()->currentPlaceObj(), nullptr);
    // Lifts the finger again, so the test does not end with a touch held down.
    host.TouchUpWorld(first->transform().position().xy());
    host.Frame();
}

TEST_F(SandboxSceneTest, AStickmanWhoReachesTheFlagIsToldItMadeIt) {
    Load();
    JoinRoad();
    for (int x = 1; x < board()->width(); ++x) DragFromTray("joint", board()->GetAnchor(x, 3));
    PressGo();
    ASSERT_TRUE(board()->isPlaying());
    engine::LogCapture log;
    // Runs up to 30 simulated seconds and stops early when the board stops playing. The log line
    // then tells a win from a fall.
    for (int second = 0; second < 30 && board()->isPlaying(); ++second) host.Seconds(1.0);
    ASSERT_TRUE(log.Has("===> WIN")) << "the road held and the stickman reached the flag";
    // The verdict stays up on the frames after the win.
    host.Seconds(2.0);
    EXPECT_EQ(scene->status->text, "The stickman made it across!");
}

TEST_F(SandboxSceneTest, GoWithARoadEndWithoutAJointGivesWayAtOnce) {
    Load();
    JoinRoad();
    PressGo();
    // The scene counts as running although the board has already stopped: Go was accepted, but
    // with no joints on the inner anchors the road fails at once.
    EXPECT_TRUE(scene->running());
    EXPECT_FALSE(board()->jointSuccess());
    EXPECT_FALSE(board()->isPlaying());
    EXPECT_EQ(scene->status->text, "It gave way: press Reset");
}

TEST_F(SandboxSceneTest, GoWithoutARoadShowsWhereTheRoadStops) {
    Load();
    ASSERT_FALSE(board()->canGo());
    host.TouchDown(CentreOf(scene->goButton.Get()));
    host.Frame();
    host.TouchUp(CentreOf(scene->goButton.Get()));
    host.Frame();
    // With no road the path is the start alone: the disconnected effect follows
    // at the start 0.1 s later.
    host.Seconds(0.15);
    int disconnected = 0;
    // Looks at root objects only and counts them all, so a second effect would fail the test as
    // well.
    for (engine::GameObject* root : rt.activeScene().GetRootGameObjects()) {
        if (root->name() == "VFX_Disconnected") ++disconnected;
    }
    EXPECT_EQ(disconnected, 1);
    // Go without a road shows the effect but does not start a run, so the player can keep
    // building.
    EXPECT_FALSE(scene->running());
}

TEST_F(SandboxSceneTest, ATouchPicksTheNearestClickablePiece) {
    Load();
    DragFromTray("road_horizontal", "Hoz-0-3");
    DragFromTray("road_horizontal", "Hoz-1-3");
    Anchor* middle = board()->GetAnchor(1, 3);
    ASSERT_NE(middle, nullptr);
    // Puts a joint on the anchor shared by the two bars, so one point has a joint and two bar ends
    // competing for the touch.
    host.TouchDown(CentreOf(tray()->button(Line("joint"))));
    host.Frame();
    host.TouchMoveWorld(FingerFor(middle->transform().position().xy()));
    host.Frame();
    host.TouchUpWorld(FingerFor(middle->transform().position().xy()));
    host.Frame();
    ASSERT_EQ(middle->joints.size(), 1u);
    Joint* pin = middle->joints.front().Get();

    Vector2 start = board()->start()->transform().position().xy();
    Vector2 at = middle->transform().position().xy();
    Bar* first = Slot("Hoz-0-3")->bar.Get();
    struct Case {
        Vector2 point;
        Construction* expected;
    };
    // The first point is about 0.11 from the anchor and also close to both bars, and the joint has
    // to win. Half way along the bar, 0.15 above it still hits and 0.4 misses, so the reach lies
    // between the two.
    const Case cases[] = {
        {at + Vector2{0.1f, 0.05f}, pin},               // near an anchor: the joint on it
        {start, first},                                 // the fixed start pin is not clickable
        {Vector2::Lerp(start, at, 0.5f) + Vector2{0.0f, 0.15f}, first},  // along the bar
        {Vector2::Lerp(start, at, 0.5f) + Vector2{0.0f, 0.4f}, nullptr}, // too far from it
        {{3.0f, -1.0f}, nullptr},                       // an empty part of the board
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SandboxScene::PieceAt(*board(), c.point), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(SandboxSceneTest, ResetBuildsAFreshBoard) {
    Load();
    DragFromTray("road_horizontal", RoadSlot(0));
    // One bar is on the board, so the full stock is the count plus one: 7 + 1 = 8.
    const int full = tray()->count(Line("road_horizontal")) + 1;
    engine::GameObject* reset = engine::GameObject::Find("Button Reset");
    ASSERT_NE(reset, nullptr);
    Vector2 at = CentreOf(reset->GetComponent<engine::RectTransform>());
    host.TouchDown(at);
    host.Frame();
    host.TouchUp(at);
    // Leaves frames for the reset to take effect and the new board to be set up.
    host.Frames(3);
    // Looked up again because board() and tray() read through this pointer, and the checks must
    // see the new scene.
    scene = engine::FindFirstObjectOfType<SandboxScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(tray()->count(Line("road_horizontal")), full);
    EXPECT_FALSE(Slot(RoadSlot(0))->isOccupied);
}

TEST_F(SandboxSceneTest, ShowcaseHoldsARoadBarRedOverATakenSlot) {
    Load(SandboxScene::SHOWCASE_SCENE);
    // With the two frames in Load this makes 30, by which time the scene holds its bar over the
    // taken slot.
    host.Frames(28);
    Block* taken = Slot("Hoz-1-3");
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->isOccupied);
    // An occupied slot still lights up under a held bar, but in red.
    EXPECT_TRUE(taken->isHighlighted());
    EXPECT_EQ(taken->highlightColor(), engine::Color(1, 0, 0, 1));
    int highlighted = 0;
    for (const auto& slot : board()->blocks()) highlighted += slot->isHighlighted() ? 1 : 0;
    // Only the slot under the held bar may be lit, not its neighbours.
    EXPECT_EQ(highlighted, 1);
    ASSERT_TRUE(board()->currentPlaceObj());
    EXPECT_EQ(board()->currentPlaceObj()->id, "road_horizontal");
    // Three road bars out of the tray and one in the hand, not yet counted.
    EXPECT_EQ(tray()->count(Line("road_horizontal")), 5);
}

}  // namespace
