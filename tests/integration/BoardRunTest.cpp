// The fixture level played headless: the right bridges win both boards, the
// wrong ones lose them the ways a player sees it happen, the special pieces work
// in place, and a play ends the same way under any frame-time pattern.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelHarness.h"
#include "data/DataManager.h"
#include "puzzle/Balloon.h"
#include "puzzle/Portal.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/Key.h"

using namespace integration;

namespace {

// The harness level is a base class, so tests use its boards, counters and actions by their bare
// names. GoogleTest makes a new fixture object for each test, so no board or count carries over.
class BoardRunTest : public ::testing::Test, public Level {
protected:
    // Plays board 1 with the given pieces and presses Go.
    void PlayFirstBoard(const std::vector<Move>& moves) {
        Build();
        PlaceAll(moves);
        Go();
    }

    bool ManPast(float x) const { return man->transform().position().x > x; }

    // Board 1's road bars, left to right, as the player sees them.
    std::vector<pw::Bar*> RoadBars(std::size_t board) const {
        // Keeps the order of `bars()`, passing over entries that test false and bars that are not
        // road.
        std::vector<pw::Bar*> out;
        for (const auto& b : boards[board]->bars()) {
            if (b && b->isRoad) out.push_back(b.Get());
        }
        return out;
    }
};

// Plays both boards in one level, in the order a player must: place, Go, wait for the win, move
// on. The counters are kept per board, so a win on one cannot pass for a win on the other.
TEST_F(BoardRunTest, RightBridgesWinBothBoards) {
    Build();
    PlaceAll(Solution(0));
    EXPECT_TRUE(boards[0]->canGo());
    Go();
    pw::CheckPoint* goal1 = boards[0]->checkPoint();
    Vector3 goal1At = goal1->transform().position();
    ASSERT_TRUE(RunUntil([this] { return wins[0] > 0; }, 15.0)) << "the stickman never reached the first goal";
    EXPECT_EQ(wins[0], 1);
    EXPECT_EQ(gameOvers[0], 0);
    EXPECT_NEAR(man->transform().position().x, goal1At.x, 0.6f) << "at the goal";
    EXPECT_GT(man->transform().position().y, 0.31f) << "standing on the bank";
    EXPECT_EQ(man->currentState, pw::Character::AnimationState::Win);
    // A won road must be whole and still: both end joints are there, and the bodies no longer move
    // under physics.
    for (pw::Bar* bar : RoadBars(0)) {
        EXPECT_TRUE(bar->startJoint && bar->endJoint) << "nothing broke";
        EXPECT_EQ(bar->rigidBody->bodyType(), engine::RigidbodyType2D::Static) << "frozen by the win";
    }

    MoveToNextBoard();
    // Read after the move to board 2, to check that the stickman was brought to that board's start
    // before any piece is placed.
    Vector3 start2 = boards[1]->startPosition()->transform().position();
    EXPECT_NEAR(man->transform().position().x, start2.x, 0.05f);
    PlaceAll(Solution(1));
    Go();
    Vector3 goal2At = boards[1]->checkPoint()->transform().position();
    ASSERT_TRUE(RunUntil([this] { return wins[1] > 0; }, 15.0)) << "the stickman never reached the second goal";
    EXPECT_EQ(wins[1], 1);
    EXPECT_EQ(gameOvers[1], 0);
    EXPECT_NEAR(man->transform().position().x, goal2At.x, 0.6f);
    // One more second after the last win gives a late fall into the water or a second win report
    // on board 1 time to show up.
    RunFor(1.0);
    EXPECT_EQ(attacksFinished, 0) << "nothing fell into the water";
    EXPECT_EQ(wins[0], 1);
}

TEST_F(BoardRunTest, PortalCarriesTheStickmanAcrossOnce) {
    Build();
    PlaceAll(Solution(0));
    Go();
    ASSERT_TRUE(RunUntil([this] { return wins[0] > 0; }, 15.0));
    MoveToNextBoard();
    PlaceAll(Solution(1));
    auto portals = boards[1]->gameObject().GetComponentsInChildren<pw::Portal>();
    ASSERT_EQ(portals.size(), 2u);
    // The search may give the two portals in either order, so the entry is picked by its type and
    // the exit is reached through the entry's own link.
    pw::Portal* entry = portals[0]->portalType == pw::Portal::PortalType::In ? portals[0] : portals[1];
    pw::Portal* exit = entry->connected.Get();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(entry->isValidRoad) << "the found road lights the pair";

    // Capture starts after board 1 is done, so the count below covers board 2's run.
    engine::LogCapture log;
    Go();
    float gapStart = boards[1]->GetAnchor(2, 2)->transform().position().x;
    float gapEnd = exit->transform().position().x;
    bool everInGap = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            float x = man->transform().position().x;
            // Once true, the flag stays true, so a single sighting inside the gap fails the test.
            // The 0.2 margin at each end leaves room for standing at the edge before the jump and
            // at the exit after it.
            everInGap |= x > gapStart + 0.2f && x < gapEnd - 0.2f;
            return wins[1] > 0;
        },
        15.0));
    EXPECT_EQ(log.Count("Character move to portal"), 1);
    EXPECT_FALSE(everInGap) << "jumped the gap, never walked it";
    // With the entry's collider off, the portal cannot be touched a second time.
    EXPECT_FALSE(entry->boxCollider->enabled());
}

TEST_F(BoardRunTest, BalloonLiftsWhatHangsOnItAfterGo) {
    Build();
    auto* balloon = boards[1]->gameObject().GetComponentInChildren<pw::Balloon>();
    // The height is taken before anything runs and serves twice: the balloon must keep it while
    // board 1 waits, then rise more than 0.5 above it once board 2 is going.
    ASSERT_NE(balloon, nullptr);
    // Board 2 is not current yet; its pieces hold still.
    float before = balloon->transform().position().y;
    RunFor(1.0);
    EXPECT_NEAR(balloon->transform().position().y, before, 1e-4f) << "inert until its board runs";

    PlaceAll(Solution(0));
    Go();
    ASSERT_TRUE(RunUntil([this] { return wins[0] > 0; }, 15.0));
    MoveToNextBoard();
    PlaceAll(Solution(1));
    Go();
    RunFor(1.5);
    EXPECT_GT(balloon->transform().position().y, before + 0.5f) << "the loose support swung up";
    // An empty joint list gives null, so the comparison below fails cleanly instead of reading
    // past the end. The balloon must itself be the first joint on anchor (1, 0).
    auto* support = boards[1]->GetAnchor(1, 0)->joints.empty() ? nullptr : boards[1]->GetAnchor(1, 0)->joints[0].Get();
    EXPECT_EQ(support, balloon);
}

TEST_F(BoardRunTest, KeyOnTheRoadIsCollectedOnce) {
    Build();
    auto* key = boards[0]->gameObject().GetComponentInChildren<pw::Key>(true);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->hasMainController());
    // The key total belongs to the shared data manager and may not start at zero, so the test
    // compares with the count before the run.
    int before = pw::DataManager::Instance().UserData().Key();
    PlaceAll(Solution(0));
    Go();
    ASSERT_TRUE(RunUntil([this] { return wins[0] > 0; }, 15.0));
    EXPECT_TRUE(key->collected());
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_EQ(pw::DataManager::Instance().UserData().Key(), before + 1);
    EXPECT_EQ(sound->Count(pw::Key::COLLECT_KEY_SOUND), 1);
}

TEST_F(BoardRunTest, RoadEndWithoutAJointLosesTheBoardAtGo) {
    Build();
    // Only the left support: anchor (2, 1) between the last two road bars has no joint.
    PlaceAll({{"road_horizontal", "Hoz-1-1"}, {"road_horizontal", "Hoz-2-1"}, {"support_diag_right", "DiagRight-0-0"}});
    engine::LogCapture log;
    Go();
    // No frame is run after Go, so the loss must have been decided inside that call.
    EXPECT_FALSE(boards[0]->isPlaying()) << "lost at once";
    EXPECT_EQ(log.CountContaining("not connected to any anchor"), 2) << "the two road ends on (2, 1)";
    // Two loose road ends each write their own line, yet the board is lost once and the breaking
    // sound plays once.
    EXPECT_EQ(log.Count("Some road not connected to any joint => Gameover"), 1);
    EXPECT_EQ(log.Count("===> Gameover"), 1);
    EXPECT_EQ(sound->Count(pw::PuzzleObject::BROKEN_BRIDGE), 1);
}

TEST_F(BoardRunTest, StickmanOffTheRoadAtGameOverGetsTheDelayedReport) {
    // The board is lost inside Go, before the stickman has taken a step or looked
    // at the ground: it counts as off the road.
    frameTime = [] { return 0.01; };
    // Frames of 0.01 s make the half-second wait easy to bracket: nothing may be reported in the
    // first 0.49 s, and the report must come within the next 0.1 s.
    Build();
    PlaceAll({{"road_horizontal", "Hoz-1-1"}, {"road_horizontal", "Hoz-2-1"}, {"support_diag_right", "DiagRight-0-0"}});
    engine::LogCapture log;
    Go();
    double lostAt = engine::Time::time();
    EXPECT_EQ(log.Count("CALL DELAY GAMEOVER"), 1);
    // The result is left unused because this wait is meant to run out.
    RunUntil([this] { return gameOvers[0] > 0; }, 0.49);
    EXPECT_EQ(gameOvers[0], 0) << "not before 0.5 s";
    ASSERT_TRUE(RunUntil([this] { return gameOvers[0] > 0; }, 0.1));
    EXPECT_NEAR(engine::Time::time() - lostAt, 0.5, 0.02);
    // Two further seconds show that the report is not repeated.
    RunFor(2.0);
    EXPECT_EQ(gameOvers[0], 1);
    EXPECT_EQ(man->currentState, pw::Character::AnimationState::Break);
}

TEST_F(BoardRunTest, RoadBrokenUnderTheStickmanEndsTheBoardAndTheWaterFinishesIt) {
    // Three road bars on loose joints, nothing under them: they sag, scare the
    // stickman and give way under it.
    Build();
    // The two joints hold the road ends together, so the board survives Go, unlike the one in
    // RoadEndWithoutAJointLosesTheBoardAtGo, and the road has to fail under load.
    PlaceAll({{"road_horizontal", "Hoz-1-1"}, {"road_horizontal", "Hoz-2-1"}, {"joint", "", 1, 1}, {"joint", "", 2, 1}});
    ASSERT_EQ(boards[0]->GetAnchor(1, 1)->joints.size(), 1u) << "the joints went where the finger left them";
    ASSERT_EQ(boards[0]->GetAnchor(2, 1)->joints.size(), 1u);
    engine::LogCapture log;
    Go();
    bool scared = false;
    // Danger is noted at each check during the run, because the flag might have been cleared again
    // by the time the road breaks.
    ASSERT_TRUE(RunUntil(
        [&] {
            scared |= man->isDanger;
            return !boards[0]->isPlaying();
        },
        10.0))
        << "the road held";
    float roadStart = boards[0]->start()->transform().position().x;
    EXPECT_GT(man->transform().position().x, roadStart) << "on the road when it broke";
    EXPECT_TRUE(scared) << "the stickman felt it coming";
    EXPECT_EQ(log.CountContaining("Road broken"), 1);
    EXPECT_EQ(log.Count("===> Gameover"), 1);
    // This is the other side of the delayed report: a stickman still on the road at the loss
    // starts no delay, and the ending is left to the water.
    EXPECT_EQ(log.Count("CALL DELAY GAMEOVER"), 0) << "the stickman was on the road";

    ASSERT_TRUE(RunUntil([this] { return attacksFinished > 0; }, 8.0)) << "the creature never finished its attack";
    EXPECT_TRUE(log.Has("Bar or character collision with water"));
    // The loss shows in the log and in `isPlaying`, while the board's game-over counter stays at
    // zero even after the creature's attack.
    EXPECT_EQ(gameOvers[0], 0) << "the board itself reports nothing";
    EXPECT_EQ(log.Count("===> Gameover"), 1) << "the water's game over changed nothing";
    EXPECT_EQ(wins[0], 0);
}

// Frame-time patterns: steady rates and irregular mixes, every frame at most
// 0.01 s. The stickman's timed steps (the start delay, the portal's jump) wait
// for whole frames, so each may land up to a frame late; with frames of at most
// half a physics step their sum stays within one step.
struct FramePattern {
    const char* name;
    // Frame lengths in seconds, repeated from the start when used up. The list must not be empty,
    // since Play takes a remainder by its size.
    std::vector<double> cycle;
};

// The first entry, 120Hz, is the one the others are measured against.
std::vector<FramePattern> Patterns() {
    std::vector<FramePattern> out = {
        {"120Hz", {1.0 / 120}}, {"100Hz", {0.01}},        {"144Hz", {1.0 / 144}}, {"200Hz", {0.005}},
        {"240Hz", {1.0 / 240}}, {"300Hz", {1.0 / 300}},   {"Mix1", {0.01, 0.004}}, {"Mix2", {0.007, 0.009, 0.003}},
        {"Mix3", {0.0021, 0.0099}}, {"Mix4", {0.006, 0.006, 0.0095}}, {"Mix5", {0.0013}}, {"Mix6", {0.0083, 0.0051}},
        {"Mix7", {0.0099, 0.0099, 0.001}}, {"Mix8", {0.004, 0.008}}, {"Mix9", {0.0075}}, {"Mix10", {0.0031, 0.0062, 0.0093}},
        {"Mix11", {0.0088}}, {"Mix12", {0.0045, 0.0097}}, {"Mix13", {0.0066, 0.0022}}, {"Mix14", {0.0091, 0.0017, 0.005}},
    };
    return out;
}

// The defaults matter: when board 1 is not won, board 2 is never played and its two values stay 0.
struct PlayRecord {
    int wins1 = 0, wins2 = 0, gameOvers = 0;
    std::int64_t arrival1 = 0, arrival2 = 0;  // fixed steps from Go to the win
};

// One play of the fixture's right bridges in a fresh level, as a reloaded scene is.
PlayRecord Play(const FramePattern& pattern) {
    Level level;
    std::size_t k = 0;
    // The lambda owns its copy of `k`, so each play starts at the head of its cycle. Mix2 gives
    // 0.007, 0.009, 0.003, then 0.007 again. The pattern is held by reference and must outlive the
    // level.
    level.frameTime = [&pattern, k]() mutable { return pattern.cycle[k++ % pattern.cycle.size()]; };
    PlayRecord r;
    level.Build();
    level.PlaceAll(level.Solution(0));
    level.Go();
    // Stopping on a game over as well spares a lost play the full 15 seconds.
    level.RunUntil([&] { return level.wins[0] > 0 || level.gameOvers[0] > 0; }, 15.0);
    r.wins1 = level.wins[0];
    r.arrival1 = static_cast<std::int64_t>(level.winSteps[0] - level.goSteps[0]);
    if (r.wins1 > 0) {
        level.MoveToNextBoard();
        level.PlaceAll(level.Solution(1));
        level.Go();
        level.RunUntil([&] { return level.wins[1] > 0 || level.gameOvers[1] > 0; }, 15.0);
        r.wins2 = level.wins[1];
        r.arrival2 = static_cast<std::int64_t>(level.winSteps[1] - level.goSteps[1]);
    }
    // The game-over counts are read after another half second, so one reported shortly after a win
    // is still caught.
    level.RunFor(0.5);
    r.gameOvers = level.gameOvers[0] + level.gameOvers[1];
    return r;
}

// Plays the fixture once per pattern and compares arrivals in fixed physics steps, not seconds, so
// the frame rate itself drops out of the comparison.
TEST(DeterminismTest, SameFixtureEndsTheSameWayUnderTwentyFramePatterns) {
    auto patterns = Patterns();
    ASSERT_EQ(patterns.size(), 20u);
    std::vector<PlayRecord> records;
    for (const FramePattern& pattern : patterns) records.push_back(Play(pattern));
    auto [min1, max1] = std::minmax_element(records.begin(), records.end(),
                                            [](const auto& a, const auto& b) { return a.arrival1 < b.arrival1; });
    auto [min2, max2] = std::minmax_element(records.begin(), records.end(),
                                            [](const auto& a, const auto& b) { return a.arrival2 < b.arrival2; });
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(patterns[i].name);
        EXPECT_EQ(records[i].wins1, 1);
        EXPECT_EQ(records[i].wins2, 1);
        EXPECT_EQ(records[i].gameOvers, 0);
        EXPECT_LE(std::abs(records[i].arrival1 - records[0].arrival1), 1) << records[i].arrival1;
        EXPECT_LE(std::abs(records[i].arrival2 - records[0].arrival2), 1) << records[i].arrival2;
    }
    // Stricter than the checks against the first record: with a first arrival of 400, arrivals of
    // 399 and 401 would each pass there, but their spread of 2 fails here.
    EXPECT_LE(max1->arrival1 - min1->arrival1, 1);
    EXPECT_LE(max2->arrival2 - min2->arrival2, 1);
}

}  // namespace
