// A board's run: Go, the win at the goal, the game over and its delayed report,
// and the first-frame set-up the level relies on.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "puzzle/GridRenderer.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/StartPosition.h"

using namespace pw;
using namespace pw::test;

namespace {

// Drives a small road through a run and checks what each ending leaves behind in the bodies,
// joints, colliders, handlers, log and board events. RoadBoard builds the structure, subscribes
// the two counters and ticks one frame, so a test that uses it calls Run on a board already set
// up. The test then ends the run with Win, GameOver or ForceGameOver and reads the state at once,
// or moves the clock on to catch the delayed report.
class RunWinGameOverTest : public RunTest {
protected:
    // A 2 x 1 board with a road of two bars along the top row, pinned at both ends
    // by fixed joints and in the middle by a player's joint, and a support under it.
    void RoadBoard() {
        Board(2, 1);
        road1 = Lay("road", "Hoz-0-1");
        road2 = Lay("road", "Hoz-1-1");
        // Anchors (0,0) and (1,0) get no pin here. The support's ends are held by joints the board
        // makes itself from the automatic joint prefab, and other tests look for them on (0,0).
        support = Lay("support", "Hoz-0-0");
        Pin("pin", 0, 1);
        middle = Pin("joint", 1, 1);
        Pin("pin", 2, 1);
        man = Stickman();
        board->WinAction.Add([this] { ++wins; });
        board->GameOverAction.Add([this] { ++gameOvers; });
        FirstFrame();
    }

    // Advances to `t` seconds after `from` in frames of 1/100 s.
    void AdvanceTo(double from, double t) {
        while (engine::Time::time() < from + t - 1e-6) rt.Tick(0.01);
    }

    Bar *road1 = nullptr, *road2 = nullptr, *support = nullptr;
    Joint* middle = nullptr;
    Character* man = nullptr;
    // RoadBoard does not zero these, so counts add up over boards built in one test unless the
    // test clears them.
    int wins = 0, gameOvers = 0;
};

TEST_F(RunWinGameOverTest, GoTurnsTheStructureDynamicAndStartsTheStickman) {
    RoadBoard();
    ASSERT_TRUE(road1->rigidBody->isKinematic()) << "held still while building";
    ASSERT_FALSE(road1->boxCollider->gameObject().activeSelf());
    ASSERT_TRUE(middle->rigidBody->isKinematic());
    auto* grid = board->gameObject().GetComponentInChildren<GridRenderer>();
    ASSERT_NE(grid, nullptr);

    board->Run();
    EXPECT_TRUE(board->isPlaying());
    for (Bar* bar : {road1, road2, support}) {
        EXPECT_EQ(bar->rigidBody->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_TRUE(bar->isStart);
        EXPECT_TRUE(bar->boxCollider->gameObject().activeSelf());
    }
    // A player's joint goes dynamic with the bars, while the pin on (0,1) was made with isFixed
    // and stays static.
    EXPECT_EQ(middle->rigidBody->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(board->GetAnchor(0, 1)->joints[0]->rigidBody->bodyType(), engine::RigidbodyType2D::Static)
        << "fixed joints keep their template's body";
    EXPECT_TRUE(man->isStart);
    EXPECT_FALSE(grid->gameObject().activeSelf()) << "grid lines hidden";
}

TEST_F(RunWinGameOverTest, BarsLieOneStepFurtherBackEachInTheirBoardOrder) {
    Board(3, 1);
    std::vector<Bar*> bars = {Lay("road", "Hoz-0-1"), Lay("road", "Hoz-1-1"), Lay("road", "Hoz-2-1")};
    for (int x = 0; x <= 3; ++x) Pin("pin", x, 1);
    FirstFrame();
    board->Run();
    ASSERT_EQ(board->bars().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(board->bars()[k].Get(), bars[k]) << "the order of the bars among the board's descendants";
        // Offsets are 0, 0.01 and 0.02 for k = 0, 1 and 2; the tolerance is far below one step, so
        // two bars swapped or sharing a depth fail.
        EXPECT_NEAR(bars[k]->transform().position().z, 0.01f * static_cast<float>(k), 1e-6f);
    }
}

TEST_F(RunWinGameOverTest, SecondRunDoesNothing) {
    RoadBoard();
    board->Run();
    // Both counts would grow if Run repeated its work: more automatic joints on the support's
    // anchor, and a second handler on the bar.
    std::size_t joints = board->GetAnchor(0, 0)->joints.size();
    std::size_t handlers = road1->BrokenAction.count();
    engine::LogCapture log;
    board->Run();
    EXPECT_EQ(board->GetAnchor(0, 0)->joints.size(), joints);
    EXPECT_EQ(road1->BrokenAction.count(), handlers);
    EXPECT_EQ(handlers, 1u);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RunWinGameOverTest, WinFreezesTheStructureAndTellsTheLevel) {
    RoadBoard();
    board->Run();
    rt.Advance(0.5);
    engine::LogCapture log;
    board->Win();
    EXPECT_EQ(log.Count("===> WIN"), 1);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(board->isPlaying());
    for (Bar* bar : {road1, road2, support}) {
        EXPECT_FALSE(bar->isStart);
        EXPECT_EQ(bar->BrokenAction.count(), 0u);
        EXPECT_FALSE(bar->DangerAction);
        EXPECT_EQ(bar->rigidBody->bodyType(), engine::RigidbodyType2D::Static);
    }
    EXPECT_EQ(middle->rigidBody->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(board->GetAnchor(0, 0)->joints[0]->rigidBody->bodyType(), engine::RigidbodyType2D::Static)
        << "the support's automatic joints too";
    EXPECT_EQ(man->currentState, Character::AnimationState::Win);

    // Neither call may get past the ended run: the log, open since before the first Win, would
    // show a game over line.
    board->Win();
    board->GameOver();
    EXPECT_EQ(wins, 1) << "a run ends once";
    EXPECT_EQ(log.Count("===> Gameover"), 0);
}

TEST_F(RunWinGameOverTest, WinAfterGameOverDoesNothing) {
    RoadBoard();
    board->Run();
    man->isOnRoad = true;
    board->GameOver();
    engine::LogCapture log;
    board->Win();  // the falling stickman still touches the goal
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(log.Has("===> WIN"));
    EXPECT_NE(man->currentState, Character::AnimationState::Win);
}

TEST_F(RunWinGameOverTest, GameOverTakesTheStructureApart) {
    RoadBoard();
    auto* audio = MakeSoundPlayer();
    board->SetAudioController(audio);
    Joint* extra = Pin("joint", 1, 1);  // a second joint on the middle anchor: welded at Go
    board->Run();
    ASSERT_NE(extra->gameObject().GetComponent<engine::FixedJoint2D>(), nullptr);
    rt.Advance(0.3);
    // Gives the bar a load other than zero, so the later check for 0 shows that GameOver cleared
    // it.
    road1->ShowLoad(0.7f);
    engine::Vector2 before = road2->rigidBody->velocity();

    engine::Random::Seed(3);
    engine::LogCapture log;
    board->GameOver();
    EXPECT_EQ(log.Count("===> Gameover"), 1);
    EXPECT_EQ(audio->oneShots, std::vector<std::string>{PuzzleObject::BROKEN_BRIDGE});
    EXPECT_EQ(audio->volumes, std::vector<float>{1.0f});
    for (Bar* bar : {road1, road2, support}) {
        EXPECT_FALSE(bar->isStart);
        // A break force of 0 only dooms the hinges: they still exist here and can be read, and are
        // gone once the physics has stepped.
        EXPECT_FLOAT_EQ(bar->startJoint->breakForce(), 0.0f);
        EXPECT_FLOAT_EQ(bar->endJoint->breakForce(), 0.0f);
        EXPECT_EQ(bar->BrokenAction.count(), 0u);
        EXPECT_FALSE(bar->DangerAction);
        EXPECT_FLOAT_EQ(bar->load(), 0.0f);
    }
    EXPECT_FALSE(road1->boxCollider->gameObject().activeSelf()) << "nothing stands on the road";
    EXPECT_TRUE(support->boxCollider->gameObject().activeSelf());
    EXPECT_EQ(extra->gameObject().GetComponent<engine::FixedJoint2D>(), nullptr) << "welds destroyed";
    EXPECT_LE(road2->rigidBody->velocity().y, before.y) << "a shove downwards";
    // An impulse of 1 N s changes speed by 1 / mass, so a bar of mass 1 that moved at -0.2 may
    // reach -1.2 at the lowest; 1e-4 allows for rounding.
    EXPECT_GE(road2->rigidBody->velocity().y, before.y - 1.0f / road2->rigidBody->mass() - 1e-4f)
        << "of at most 1 N s";

    rt.Advance(0.05);
    for (Bar* bar : {road1, road2, support}) {
        EXPECT_FALSE(bar->startJoint) << "broken by the physics at its next step";
        EXPECT_FALSE(bar->endJoint);
    }
    // GameOver took the BrokenAction handlers off first, so joints failing afterwards cannot start
    // a second game over.
    EXPECT_EQ(log.Count("===> Gameover"), 1) << "the breaks call no board code";
    EXPECT_EQ(log.CountContaining("Road broken"), 0);
}

// One state forced on the stickman before GameOver, with the number of reports it should lead to.
struct StickmanAtGameOver {
    const char* name;
    bool started;
    bool onRoad;
    int gameOverActions;  // raised by the board
};

class DelayedGameOverTest : public RunWinGameOverTest, public ::testing::WithParamInterface<StickmanAtGameOver> {};

TEST_P(DelayedGameOverTest, OnlyAStartedStickmanOffTheRoadGetsTheReport) {
    RoadBoard();
    board->Run();
    rt.Advance(0.1);
    // Set after Run, which itself sets isStart and would overwrite the case.
    man->isStart = GetParam().started;
    man->isOnRoad = GetParam().onRoad;
    engine::LogCapture log;
    // Taken before GameOver, because both AdvanceTo calls count from this moment: the second moves
    // on by about 0.02 s, not by 0.51 s.
    double at = engine::Time::time();
    board->GameOver();
    EXPECT_EQ(log.Count("CALL DELAY GAMEOVER"), GetParam().gameOverActions);
    // 0.49 and 0.51 stand one 0.01 s frame either side of the 0.5 s delay.
    AdvanceTo(at, 0.49);
    EXPECT_EQ(gameOvers, 0) << "not before 0.5 s";
    AdvanceTo(at, 0.51);
    EXPECT_EQ(gameOvers, GetParam().gameOverActions);
    rt.Advance(1.0);
    EXPECT_EQ(gameOvers, GetParam().gameOverActions);
}

// The name field becomes part of the test's name, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(States, DelayedGameOverTest,
                         ::testing::Values(StickmanAtGameOver{"InTheAir", true, false, 1},
                                           StickmanAtGameOver{"OnTheRoad", true, true, 0},
                                           StickmanAtGameOver{"NotStarted", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunWinGameOverTest, SecondGameOverFromTheWaterChangesNothing) {
    RoadBoard();
    board->Run();
    man->isOnRoad = false;
    // This call ends the run by itself and owes one report, since the stickman is off the road;
    // the later GameOver may add neither a log line nor a second report.
    board->JointBrokenHandle(*road1);  // the road broke
    engine::LogCapture log;
    board->GameOver();  // then the water reports the stickman
    EXPECT_TRUE(log.entries().empty());
    rt.Advance(1.0);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(RunWinGameOverTest, ForceGameOverOnAnIdleBoardDoesNothing) {
    RoadBoard();
    engine::LogCapture log;
    board->ForceGameOver();
    rt.Advance(1.0);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(road1->rigidBody->isKinematic());
}

TEST_F(RunWinGameOverTest, ForceGameOverAlwaysReportsAndTwiceWhenTheGameOverDidToo) {
    RoadBoard();
    board->Run();
    // On the road the game over inside the force raises nothing, which leaves 1 report; off the
    // road, below, it adds its own, which makes 2.
    man->isOnRoad = true;
    board->ForceGameOver();
    rt.Advance(0.6);
    EXPECT_EQ(gameOvers, 1) << "on the road, yet reported";

    gameOvers = 0;
    RoadBoard();
    board->Run();
    man->isOnRoad = false;
    board->ForceGameOver();
    rt.Advance(0.6);
    EXPECT_EQ(gameOvers, 2) << "once by the game over, once by the force";
}

TEST_F(RunWinGameOverTest, FirstFrameSetUpRunsOnceWhoeverCallsItFirst) {
    Board(1, 1);
    Bar* bar = Lay("road", "Hoz-0-1");
    bar->isClickable = true;
    // If Start repeated the set-up, the clickable bar would end with 2 click handlers instead of
    // 1.
    board->EnsureSetUp();  // the level, before the board's first frame
    EXPECT_TRUE(board->isSetUp());
    EXPECT_TRUE(bar->rigidBody->isKinematic());
    EXPECT_EQ(bar->ClickAction.count(), 1u);
    FirstFrame();  // Start finds it done
    EXPECT_EQ(bar->ClickAction.count(), 1u);
}

TEST_F(RunWinGameOverTest, GoalAndStartAmongTheBoardsPiecesAreFoundAndTheGoalWinsTheRun) {
    CheckPoint* goal = nullptr;
    StartPosition* start = nullptr;
    {
        // The whole board exists before its Awake, as when a level is loaded.
        engine::Runtime::BuildScope scope;
        Board(2, 1);
        // Both are created inside the scope so that they are already among the board's children
        // when its Awake looks for them.
        goal = engine::GameObject::Create("Goal", &board->transform())->AddComponent<CheckPoint>();
        start = engine::GameObject::Create("Start", &board->transform())->AddComponent<StartPosition>();
    }
    EXPECT_EQ(board->checkPoint(), goal);
    EXPECT_EQ(board->startPosition(), start);
    board->WinAction.Add([this] { ++wins; });
    Lay("road", "Hoz-0-1");
    Lay("road", "Hoz-1-1");
    for (int x = 0; x <= 2; ++x) Pin("pin", x, 1);
    FirstFrame();

    // Raises the goal's event by hand in place of a collision; before Run it must not count as a
    // win.
    goal->OnCollisionWithCharacter.Raise();
    EXPECT_EQ(wins, 0) << "the board is not running";
    board->Run();
    goal->OnCollisionWithCharacter.Raise();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(goal->OnCollisionWithCharacter.count(), 1u) << "subscribed once";
}

TEST_F(RunWinGameOverTest, ResetItemsEmptiesTheStockKeepingItsKinds) {
    Board(1, 1);
    // Amounts 3 and 1 both drop to 0, but the entries keep their place and their template path.
    board->AddItem({catalogue.Block("road"), 3});
    board->AddItem({catalogue.Block("joint"), 1});
    board->ResetItems();
    ASSERT_EQ(board->items2().size(), 2u);
    EXPECT_EQ(board->items2()[0].amount, 0);
    EXPECT_EQ(board->items2()[1].amount, 0);
    EXPECT_EQ(board->items2()[0].construction.created, "Pieces/road");
}

}  // namespace
