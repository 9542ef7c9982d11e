// Road validation: the one-way road graph rebuilt from road bars and portals, the
// search stepped once per frame, and the preview that runs along a found road.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "puzzle/Portal.h"

using namespace pw;
using namespace pw::test;

namespace {

// Lays bars straight into slots, steps the search frame by frame and checks the path, the costs,
// the callbacks and the timed effects. The usual order is to build a board, set its start and end,
// lay the bars, tick once for the board's first frame and then call Init, which makes the first
// search step itself. RunSearch carries the search to its end, and AdvanceTo then moves the clock
// to points just before and after an expected effect. Changes made after Init go through the hand
// or through CalculateRoad, so that a new search follows.
class RoadTest : public BoardTest {
protected:
    // Lays a road bar in the named slot.
    Bar* Lay(PuzzleObject& board, const std::string& slot, bool road = true) {
        Block* block = FindSlot(board, slot);
        // A misspelt slot is reported here, but EXPECT does not stop the test, so the lines below
        // must cope with a null block.
        EXPECT_NE(block, nullptr) << slot;
        BlockTypeEnum type = block ? block->blockType : BlockTypeEnum::Horizontal;
        Bar* bar = MakeBar(type, road);
        bar->isClickable = true;
        if (block) block->AddBar(bar);
        return bar;
    }

    // Stops at the first tick that leaves the status at anything but RUNNING, or after 50 ticks.
    // Running out of ticks is not reported here, so callers check the result themselves.
    void RunSearch(PuzzleObject& board) {
        for (int i = 0; i < 50 && board.MPathFinder()->Status() == PathFinderStatus::RUNNING; ++i) rt.Tick(1.0 / 60);
    }

    // Moves in steps of 0.01 s and may therefore end up to one step late. The small tolerance
    // keeps rounding in the summed time from adding a step. A time already past returns at once,
    // which is why checks on one preview go in rising order.
    void AdvanceTo(double time) {
        while (engine::Time::time() < time - 1e-6) rt.Tick(0.01);
    }

    // Gives the path as grid columns and rows in order from the start, so that a failed comparison
    // prints readable cells instead of pointers.
    std::vector<std::pair<int, int>> PathCells(const PuzzleObject& board) {
        std::vector<std::pair<int, int>> out;
        for (const auto& a : board.possiblePaths()) out.emplace_back(a->posX, a->posY);
        return out;
    }
};

TEST_F(RoadTest, ThreeBarRoadIsFoundOverFourFramesAndPreviewed) {
    // A 3 x 1 board with a straight road along the top row, complete before the
    // board becomes current.
    PuzzleObject* board = MakeBoard(3, 1);
    board->SetStart(board->GetAnchor(0, 1));
    board->SetEnd(board->GetAnchor(3, 1));
    Lay(*board, "Hoz-0-1");
    Lay(*board, "Hoz-1-1");
    Lay(*board, "Hoz-2-1");
    rt.Tick(1.0 / 60);  // the board's first frame

    int valid = 0;
    double previewAt = -1;
    // The callback fires when the road is found, which is also when the preview begins, so its
    // time is the zero point for the checks below.
    board->RoadValidCallback = [&] {
        ++valid;
        previewAt = engine::Time::time();
    };
    board->SetCurrentPuzzle(true);
    board->Init();
    int runningSteps = 0;
    // Attached after Init, so the step made inside Init is not counted. The two ticks that follow
    // are steps two and three.
    board->MPathFinder()->onRunning = [&] { ++runningSteps; };
    EXPECT_EQ(runningSteps, 0);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING) << "the first step ran inside Init";

    rt.Tick(1.0 / 60);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(runningSteps, 2);
    EXPECT_FALSE(board->canGo());
    rt.Tick(1.0 / 60);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::SUCCESS) << "the fourth step finds the end";
    EXPECT_TRUE(board->canGo());
    EXPECT_EQ(valid, 1);

    EXPECT_EQ(PathCells(*board), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    // Running totals along the path: every bar adds 1, so three bars give 0, 1, 2, 3.
    EXPECT_EQ(board->possibleCosts(), (std::vector<float>{0, 1, 2, 3}));

    // The preview: the connected effect at the start at once, one beam per bar.
    Anchor* a0 = board->GetAnchor(0, 1);
    EXPECT_EQ(CountChildrenNamed(a0->transform(), "VFX_Connected"), 1);
    int beams = 0;
    // A beam is a child of the anchor its bar starts from, so columns 0 to 2 have one each and the
    // end anchor has none.
    for (int x = 0; x < 3; ++x) beams += CountChildrenNamed(board->GetAnchor(x, 1)->transform(), "VFX_RoadCheck");
    EXPECT_EQ(beams, 3);
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(3, 1)->transform(), "VFX_RoadCheck"), 0);

    auto beamAt = [&](int x) { return board->GetAnchor(x, 1)->transform().Find("VFX_RoadCheck"); };
    engine::Transform* first = beamAt(0);
    engine::Transform* last = beamAt(2);
    ASSERT_TRUE(first && last);
    // The trail time grows by 0.1 s with each bar along the road: 0.1 for the first and 0.3 for
    // the third.
    EXPECT_FLOAT_EQ(first->gameObject().GetComponent<engine::TrailRenderer>()->time, 0.1f);
    EXPECT_FLOAT_EQ(last->gameObject().GetComponent<engine::TrailRenderer>()->time, 0.3f);
    // Keeps the starting point of the third beam, so that the checks below can tell waiting from
    // moving.
    const float lastFrom = last->position().x;

    // The third beam waits 0.05 s plus two moves of 0.1 s: it starts 0.25 s in.
    AdvanceTo(previewAt + 0.23);
    // The start anchor of a board 3 wide lies at x = -1.5, so a larger x means the beam has left
    // it.
    EXPECT_GT(first->position().x, -1.5f) << "the first beam has set off";
    EXPECT_FLOAT_EQ(last->position().x, lastFrom);
    AdvanceTo(previewAt + 0.27);
    EXPECT_GT(last->position().x, lastFrom);
    // The third beam starts at 0.25 s and moves for 0.1 s, so it arrives at 0.35 s; the check is
    // made just after that.
    AdvanceTo(previewAt + 0.36);
    EXPECT_FLOAT_EQ(last->position().x, 1.5f) << "arrived at the end anchor";

    // The end effect, at top level, 0.4 s after the preview began.
    AdvanceTo(previewAt + 0.39);
    EXPECT_EQ(CountRootsNamed("VFX_Connected"), 0);
    AdvanceTo(previewAt + 0.41);
    // Counted among the root objects, unlike the effect at the start, which is a child of its
    // anchor.
    EXPECT_EQ(CountRootsNamed("VFX_Connected"), 1);
    EXPECT_EQ(valid, 1) << "the preview does not search again";

    // The beams let their trails fade and then go, leaving nothing on the road.
    AdvanceTo(previewAt + 1.0);
    int left = 0;
    for (int x = 0; x < 4; ++x) left += CountChildrenNamed(board->GetAnchor(x, 1)->transform(), "VFX_RoadCheck");
    EXPECT_EQ(left, 0);
}

// A scene may be left while the beams are still on their way (a restart, a
// skip): the board and its beams go, and the preview must go with them rather than
// move beams that no longer exist.
TEST_F(RoadTest, ABoardDestroyedDuringItsPreviewTakesThePreviewAlong) {
    PuzzleObject* board = MakeBoard(3, 1);
    board->SetStart(board->GetAnchor(0, 1));
    board->SetEnd(board->GetAnchor(3, 1));
    Lay(*board, "Hoz-0-1");
    Lay(*board, "Hoz-1-1");
    Lay(*board, "Hoz-2-1");
    rt.Tick(1.0 / 60);
    auto& tweens = engine::Runtime::Current().System<engine::TweenManager>();
    // The number of tweens before the preview is the baseline, so the test does not depend on
    // there being no others.
    const std::size_t before = tweens.activeCount();
    double previewAt = -1;
    board->RoadValidCallback = [&] { previewAt = engine::Time::time(); };
    board->SetCurrentPuzzle(true);
    board->Init();
    RunSearch(*board);
    ASSERT_TRUE(board->canGo());
    EXPECT_GT(tweens.activeCount(), before) << "the preview plays";

    // The first beam has set off, the last has not; the whole preview would last
    // 0.35 s.
    AdvanceTo(previewAt + 0.1);
    // The board is gone as soon as this returns, so the board pointer must not be used below; the
    // time of the preview was saved for that reason.
    engine::DestroyImmediate(&board->gameObject());
    rt.Tick(0.01);
    EXPECT_EQ(tweens.activeCount(), before) << "the preview ended with its board";
    // Goes on past 0.35 s, when the preview would have ended, so that a leftover beam movement
    // would have had to run.
    AdvanceTo(previewAt + 0.5);
    EXPECT_EQ(tweens.activeCount(), before);
}

TEST_F(RoadTest, BeamWidensWithTheBoardAndThinsWhenItsTimeIsUp) {
    auto* go = engine::GameObject::Create("Beam");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->startWidth = 0.1f;
    trail->endWidth = 0.05f;
    // The trail is added to the object first, because the effect finds the trail it works on when
    // it is added.
    auto* beam = go->AddComponent<BeamTrailEffect>();
    ASSERT_EQ(beam->trailRenderer.Get(), trail);
    // SetWidth multiplies both widths: 0.1 x 2 = 0.2 at the start and 0.05 x 2 = 0.1 at the end.
    beam->SetWidth(2.0f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.1f);
    double from = engine::Time::time();
    beam->SetDuration(0.3f);
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    // The end width is already 0.1 here, which is also half the start width of 0.2. Setting it to
    // 0.2 makes the later change visible; without this the last check would pass even if nothing
    // happened.
    trail->endWidth = 0.2f;
    AdvanceTo(from + 0.29);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.2f);
    AdvanceTo(from + 0.31);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.1f) << "half the start width";
}

TEST_F(RoadTest, RecalculationDuringASearchWaitsForItAndThenRuns) {
    PuzzleObject* board = MakeBoard(3, 1);
    board->SetStart(board->GetAnchor(0, 1));
    board->SetEnd(board->GetAnchor(3, 1));
    Lay(*board, "Hoz-0-1");
    Bar* middle = Lay(*board, "Hoz-1-1");
    Lay(*board, "Hoz-2-1");
    rt.Tick(1.0 / 60);
    board->SetCurrentPuzzle(true);
    board->Init();
    ASSERT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING);

    // The middle bar is picked up and dropped off the board while the search runs.
    int returned = 0;
    board->DestroySuccessAction.Add([&](Construction&) { ++returned; });
    // The bar leaves its slot while the search is under way, so the running search still works on
    // a road that no longer exists.
    board->ReClickConstructionHandle(*middle);
    board->DragConstructionTo({10, 10});
    board->HandlePlaceConstruction();
    board->CalculateRoad();  // a second request during the same search adds nothing
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING) << "the running search is not restarted";

    // Once it ends, the road is searched again from the pieces now on the board:
    // Go must not stay open over the gap.
    RunSearch(*board);
    EXPECT_FALSE(board->canGo());
    EXPECT_EQ(PathCells(*board), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}))
        << "the path shows how far the road reaches";
}

struct DirectionCase {
    const char* name;
    // Columns and rows of the start and end anchors, not world positions.
    int startX, startY, endX, endY;
    std::vector<const char*> slots;
    // False lays support bars in the same slots, which must not carry a road.
    bool road;
    bool valid;
};

class RoadDirectionTest : public RoadTest, public ::testing::WithParamInterface<DirectionCase> {};

// Init is called without making the board current, so the search does not depend on that flag.
TEST_P(RoadDirectionTest, RoadBarsLeadOnlyFromSlotStartToSlotEnd) {
    const DirectionCase& c = GetParam();
    PuzzleObject* board = MakeBoard(2, 1);
    board->SetStart(board->GetAnchor(c.startX, c.startY));
    board->SetEnd(board->GetAnchor(c.endX, c.endY));
    for (const char* slot : c.slots) Lay(*board, slot, c.road);
    rt.Tick(1.0 / 60);
    board->Init();
    RunSearch(*board);
    EXPECT_EQ(board->canGo(), c.valid);
    // Go is also closed while a search is still running, so this makes sure that a false result is
    // a finished answer.
    EXPECT_NE(board->MPathFinder()->Status(), PathFinderStatus::RUNNING);
}

// Horizontal bars lead right, vertical bars down, DiagRight bars up to the right and DiagLeft bars
// down to the right. Each orientation is tried along its direction and against it, with the same
// slots and start and end swapped.
INSTANTIATE_TEST_SUITE_P(
    Directions, RoadDirectionTest,
    ::testing::Values(DirectionCase{"Rightwards", 0, 0, 2, 0, {"Hoz-0-0", "Hoz-1-0"}, true, true},
                      DirectionCase{"Leftwards", 2, 0, 0, 0, {"Hoz-0-0", "Hoz-1-0"}, true, false},
                      DirectionCase{"DownVertical", 0, 1, 0, 0, {"Ver-0-0"}, true, true},
                      DirectionCase{"UpVertical", 0, 0, 0, 1, {"Ver-0-0"}, true, false},
                      DirectionCase{"DiagRightUp", 0, 0, 1, 1, {"DiagRight-0-0"}, true, true},
                      DirectionCase{"DiagRightBack", 1, 1, 0, 0, {"DiagRight-0-0"}, true, false},
                      DirectionCase{"DiagLeftDown", 0, 1, 1, 0, {"DiagLeft-0-0"}, true, true},
                      DirectionCase{"DiagLeftBack", 1, 0, 0, 1, {"DiagLeft-0-0"}, true, false},
                      DirectionCase{"SupportBarsOnly", 0, 0, 2, 0, {"Hoz-0-0", "Hoz-1-0"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, NoRoadBarsFailsOnTheSecondStepAndGoShowsWhereTheRoadStops) {
    PuzzleObject* board = MakeBoard(2, 1);
    board->SetStart(board->GetAnchor(0, 0));
    board->SetEnd(board->GetAnchor(2, 0));
    rt.Tick(1.0 / 60);
    int valid = 0;
    board->RoadValidCallback = [&] { ++valid; };
    // The first step, inside Init, still leaves the search running. The next tick finds nowhere to
    // go on from the start and ends it with FAILURE.
    board->Init();
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::FAILURE);
    EXPECT_FALSE(board->canGo());
    EXPECT_EQ(valid, 0);
    // The start itself is always part of the path a finished search leaves, even when no bar leads
    // away from it.
    EXPECT_EQ(PathCells(*board), (std::vector<std::pair<int, int>>{{0, 0}}));
    Anchor* start = board->GetAnchor(0, 0);
    EXPECT_EQ(CountChildrenNamed(start->transform(), "VFX_Connected"), 0) << "no preview after a failed search";

    // Go without a road: the connected effect at the start at once, the
    // disconnected effect at the path's end 0.1 s later.
    double pressed = engine::Time::time();
    board->PlayInvalidRoadAnimation();
    EXPECT_EQ(CountChildrenNamed(start->transform(), "VFX_Connected"), 1);
    // The disconnected effect is looked for in two places: not under the start now, and among the
    // root objects once its delay has passed.
    EXPECT_EQ(CountChildrenNamed(start->transform(), "VFX_Disconnected"), 0);
    AdvanceTo(pressed + 0.09);
    EXPECT_EQ(CountRootsNamed("VFX_Disconnected"), 0);
    AdvanceTo(pressed + 0.11);
    EXPECT_EQ(CountRootsNamed("VFX_Disconnected"), 1);
}

TEST_F(RoadTest, EmptyPathShowsOnlyTheDisconnectedEffectAtTheStart) {
    PuzzleObject* board = MakeBoard(2, 1);
    board->SetStart(board->GetAnchor(0, 0));
    // Init has not run, so there is no path to show. The disconnected effect then appears at once
    // as a child of the start, not at top level after a delay.
    board->PlayInvalidRoadAnimation();  // before any search: no path at all
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(0, 0)->transform(), "VFX_Disconnected"), 1);
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(0, 0)->transform(), "VFX_Connected"), 0);
    // Well past the 0.1 s after which the other branch would have shown its effect.
    rt.Advance(0.5);
    EXPECT_EQ(CountRootsNamed("VFX_Disconnected"), 0);
}

TEST_F(RoadTest, PortalJumpIsFreeAndGetsNoBeam) {
    // Bar (0,0) -> (1,0), entry portal on (1,0), its exit on (2,1), bar (2,1) -> (3,1).
    PuzzleObject* board = MakeBoard(3, 1);
    board->SetStart(board->GetAnchor(0, 0));
    board->SetEnd(board->GetAnchor(3, 1));
    Lay(*board, "Hoz-0-0");
    Lay(*board, "Hoz-2-1");
    // Builds a portal under its anchor and adds it to the anchor's joints by hand, since no drop
    // does it here. The type and the three looks are set before UpdatePortal, which shows the look
    // that fits them.
    auto makePortal = [&](Anchor* anchor, Portal::PortalType type) {
        auto* go = engine::GameObject::Create("Portal", &anchor->transform());
        auto* portal = go->AddComponent<Portal>();
        portal->portalType = type;
        portal->SetLooks(engine::GameObject::Create("Idle", &go->transform()),
                         engine::GameObject::Create("In", &go->transform()),
                         engine::GameObject::Create("Out", &go->transform()));
        portal->UpdatePortal();
        anchor->joints.push_back(portal);
        return portal;
    };
    Portal* in = makePortal(board->GetAnchor(1, 0), Portal::PortalType::In);
    Portal* out = makePortal(board->GetAnchor(2, 1), Portal::PortalType::Out);
    // The two portals are linked both ways, and before the tick in which the board collects them.
    in->connected = out;
    out->connected = in;
    rt.Tick(1.0 / 60);  // first frame: pins the portals and collects them
    ASSERT_EQ(in->connectedAnchor.Get(), board->GetAnchor(1, 0));

    board->Init();
    RunSearch(*board);
    ASSERT_TRUE(board->canGo());
    EXPECT_EQ(PathCells(*board), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // The bar to (1,0) costs 1, the jump to (2,1) adds nothing and the last bar adds 1, which
    // gives 0, 1, 1, 2.
    EXPECT_EQ(board->possibleCosts(), (std::vector<float>{0, 1, 1, 2}));
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(0, 0)->transform(), "VFX_RoadCheck"), 1);
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(1, 0)->transform(), "VFX_RoadCheck"), 0) << "no beam for the jump";
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(2, 1)->transform(), "VFX_RoadCheck"), 1);

    EXPECT_TRUE(in->isValidRoad);
    // On a valid road the entry shows its In look and the exit its Out look, each in place of
    // Idle.
    EXPECT_TRUE(in->transform().Find("In")->gameObject().activeSelf());
    EXPECT_FALSE(in->transform().Find("Idle")->gameObject().activeSelf());
    EXPECT_TRUE(out->transform().Find("Out")->gameObject().activeSelf());
    EXPECT_FALSE(out->transform().Find("In")->gameObject().activeSelf());

    // Without the first bar there is no road: both portals go back to idle.
    Bar* firstBar = FindSlot(*board, "Hoz-0-0")->bar.Get();
    board->ReClickConstructionHandle(*firstBar);
    board->DragConstructionTo({10, 10});
    board->HandlePlaceConstruction();
    RunSearch(*board);
    EXPECT_FALSE(board->canGo());
    EXPECT_FALSE(in->isValidRoad);
    EXPECT_TRUE(in->transform().Find("Idle")->gameObject().activeSelf());
    EXPECT_FALSE(out->transform().Find("Out")->gameObject().activeSelf());
}

TEST_F(RoadTest, EveryFoundRoadReplaysThePreviewAndTheCallback) {
    PuzzleObject* board = MakeBoard(1, 1);
    board->SetStart(board->GetAnchor(0, 1));
    board->SetEnd(board->GetAnchor(1, 1));
    Lay(*board, "Hoz-0-1");
    rt.Tick(1.0 / 60);
    int valid = 0;
    board->RoadValidCallback = [&] { ++valid; };
    board->Init();
    RunSearch(*board);
    EXPECT_EQ(valid, 1);

    // A joint from the tray dropped far from any anchor: destroyed, and the road
    // is searched again.
    Joint* joint = MakeJoint();
    board->SetPlaceNew(true);
    board->AttachConstruction(joint);
    board->DragConstructionTo({5, 5});
    board->HandlePlaceConstruction();
    RunSearch(*board);
    EXPECT_EQ(valid, 2);
    // The second preview adds its own effect at the start, and the first one is still there after
    // these few frames.
    EXPECT_EQ(CountChildrenNamed(board->GetAnchor(0, 1)->transform(), "VFX_Connected"), 2);

    // A new listener replaces the old one.
    int other = 0;
    // RoadValidCallback is assigned and so holds one listener, unlike the actions with Add, which
    // collect theirs.
    board->RoadValidCallback = [&] { ++other; };
    board->CalculateRoad();
    RunSearch(*board);
    EXPECT_EQ(valid, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(RoadTest, RoadChangedIsRaisedOnEachEdgeOnly) {
    PuzzleObject* board = MakeBoard(1, 1);
    board->SetStart(board->GetAnchor(0, 1));
    board->SetEnd(board->GetAnchor(1, 1));
    rt.Tick(1.0 / 60);
    std::vector<bool> changes;
    int found = 0;
    board->RoadChangedAction.Add([&](bool valid) { changes.push_back(valid); });
    board->RoadValidCallback = [&] { ++found; };
    board->Init();
    RunSearch(*board);
    // The first search fails, but no road was open before it, so there is no change to report.
    EXPECT_TRUE(changes.empty()) << "no road before and none now";

    Bar* bar = Lay(*board, "Hoz-0-1");
    // The bar was laid straight into its slot, so the test asks for the search itself.
    board->CalculateRoad();
    RunSearch(*board);
    board->CalculateRoad();  // the same road found again
    RunSearch(*board);
    // The two signals differ here: both searches call RoadValidCallback, while RoadChangedAction
    // is raised for the first alone.
    EXPECT_EQ(found, 2);
    EXPECT_EQ(changes, std::vector<bool>{true});

    board->ReClickConstructionHandle(*bar);
    board->DragConstructionTo({10, 10});
    board->HandlePlaceConstruction();
    RunSearch(*board);
    EXPECT_FALSE(board->canGo());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(RoadTest, BoardWithoutStartOrEndNeverRuns) {
    PuzzleObject* board = MakeBoard(1, 1);
    Lay(*board, "Hoz-0-1");
    rt.Tick(1.0 / 60);
    // The capture has to exist before Init, which is where the message is logged.
    engine::LogCapture log;
    board->Init();
    EXPECT_FALSE(board->canGo());
    // The search is never set up, which differs from FAILURE, the result of a search that ran and
    // found no road.
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::NOT_INITIALIZED);
    EXPECT_EQ(log.Count("Board Stage1 has no start or end anchor: no road can be found"), 1);
}

TEST_F(RoadTest, SearchHeldUpByAnInactiveBoardGoesOnWhenItReturns) {
    PuzzleObject* board = MakeBoard(2, 1);
    board->SetStart(board->GetAnchor(0, 0));
    board->SetEnd(board->GetAnchor(2, 0));
    Lay(*board, "Hoz-0-0");
    Lay(*board, "Hoz-1-0");
    rt.Tick(1.0 / 60);
    board->Init();
    board->gameObject().SetActive(false);
    // Two bars need three steps, and 0.2 s would be time enough for them. The status is still
    // RUNNING afterwards because an inactive board makes no steps.
    rt.Advance(0.2);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::RUNNING);
    board->gameObject().SetActive(true);
    // No second Init and no new request: the search that was held up continues and finds the road.
    RunSearch(*board);
    EXPECT_TRUE(board->canGo());
}

}  // namespace
