// Joining at Go: automatic joints for support bars, hinges onto the first joint of
// each anchor, welds for further joints, and what a broken bar does to the board.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "puzzle/Balloon.h"

using namespace pw;
using namespace pw::test;

namespace {

using JoiningTest = RunTest;

// Calls CalculateJoint by itself first, to look at the joints it makes, and then Run, to see the
// bar's hinges tied to those same joints.
TEST_F(JoiningTest, SupportBarBetweenEmptyAnchorsGetsAJointAtEachEnd) {
    // A 2 x 1 board; one support bar along the bottom row, nothing else on it.
    Board(2, 1);
    Bar* support = Lay("support", "Hoz-0-0");
    FirstFrame();

    board->CalculateJoint(support);
    Anchor* left = board->GetAnchor(0, 0);
    Anchor* right = board->GetAnchor(1, 0);
    ASSERT_EQ(left->joints.size(), 1u);
    ASSERT_EQ(right->joints.size(), 1u);
    for (Anchor* anchor : {left, right}) {
        Joint* joint = anchor->joints[0].Get();
        EXPECT_EQ(joint->transform().position(), anchor->transform().position());
        EXPECT_EQ(joint->connectedAnchor.Get(), anchor);
        EXPECT_EQ(joint->transform().parent(), &board->transform()) << "a child of the board";
        EXPECT_TRUE(joint->isTemporary);
    }
    // The bar ends at (1, 0), so the next anchor along the row has to stay empty.
    EXPECT_TRUE(board->GetAnchor(2, 0)->joints.empty());

    board->Run();
    EXPECT_TRUE(board->jointSuccess());
    EXPECT_TRUE(support->startJoint->enabled());
    EXPECT_TRUE(support->endJoint->enabled());
    // Each hinge must reach the joint at its own end; with the two swapped the bar would be pulled
    // across itself.
    EXPECT_EQ(support->startJoint->connectedBody(), left->joints[0]->rigidBody.Get());
    EXPECT_EQ(support->endJoint->connectedBody(), right->joints[0]->rigidBody.Get());
    rt.Advance(0.1);
    EXPECT_TRUE(support->startJoint->isSimulated()) << "both bodies are in the world: the hinge holds";
}

// Hoz-0-0 ends on anchor (1, 0) and Hoz-1-0 starts there. The board has to look for an existing
// joint before making one, or the bars would hang on two separate bodies and not hold together.
TEST_F(JoiningTest, TwoSupportBarsShareTheJointOfTheirCommonAnchor) {
    Board(2, 1);
    Bar* first = Lay("support", "Hoz-0-0");
    Bar* second = Lay("support", "Hoz-1-0");
    FirstFrame();
    board->Run();

    Anchor* shared = board->GetAnchor(1, 0);
    ASSERT_EQ(shared->joints.size(), 1u) << "the second bar found the first bar's joint";
    engine::Rigidbody2D* pin = shared->joints[0]->rigidBody.Get();
    EXPECT_EQ(first->endJoint->connectedBody(), pin);
    EXPECT_EQ(second->startJoint->connectedBody(), pin);
    EXPECT_EQ(board->GetAnchor(0, 0)->joints.size(), 1u);
    EXPECT_EQ(board->GetAnchor(2, 0)->joints.size(), 1u);
}

// Both ends are empty and the method is called directly, yet nothing appears. A road has to find
// its joints already on its anchors, placed there by the player or made for a support bar.
TEST_F(JoiningTest, RoadBarsNeverGetAutomaticJoints) {
    Board(1, 1);
    Bar* road = Lay("road", "Hoz-0-1");
    FirstFrame();
    board->CalculateJoint(road);
    EXPECT_TRUE(board->GetAnchor(0, 1)->joints.empty());
    EXPECT_TRUE(board->GetAnchor(1, 1)->joints.empty());
}

TEST_F(JoiningTest, RoadEndHeldOnlyBySupportOnOneSideIsReportedOnceAndEndsTheBoardAtGo) {
    // Road (0,1) -> (1,1); a support bar ends on (0,1) and gives it a joint; (1,1)
    // holds nothing.
    Board(1, 1);
    Bar* road = Lay("road", "Hoz-0-1");
    // Runs from (0, 1) down to (1, 0), so its automatic joints leave (1, 1) empty.
    Lay("support_down", "DiagLeft-0-0");
    Character* man = Stickman();
    int gameOvers = 0;
    board->GameOverAction.Add([&] { ++gameOvers; });
    FirstFrame();

    engine::LogCapture log;
    board->Run();
    EXPECT_FALSE(board->jointSuccess());
    // The loose count and the exact one below belong together: one such message in all, and it
    // names this bar.
    EXPECT_EQ(log.CountContaining("not connected to any anchor"), 1);
    EXPECT_EQ(log.Count("Road road not connected to any anchor"), 1);
    EXPECT_EQ(log.Count("Some road not connected to any joint => Gameover"), 1);
    EXPECT_EQ(log.Count("===> Gameover"), 1);
    EXPECT_FALSE(board->isPlaying()) << "lost at once";

    // The bar was still pinned at its good end and wired before the failure.
    EXPECT_EQ(road->startJoint->connectedBody(), board->GetAnchor(0, 1)->joints[0]->rigidBody.Get());
    // Started by Go, then stopped off the road by the game over: the board reports it.
    EXPECT_FALSE(man->isStart);
    EXPECT_EQ(man->currentState, Character::AnimationState::Break);
    // The loss itself is immediate, as checked above, but the action is only required to have
    // fired within 0.6 seconds, and just once.
    rt.Advance(0.6);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(JoiningTest, PlayerJointAndBalloonOnOneAnchorHingeOnTheFirstAndWeldTheSecond) {
    Board(2, 1);
    Bar* left = Lay("support", "Hoz-0-1");
    Bar* right = Lay("support", "Hoz-1-1");
    // The order of these two lines matters: the joint pinned first is the one the hinges take, and
    // the balloon, being second, is welded to it.
    Joint* joint = Pin("joint", 1, 1);
    auto* balloon = Pin<Balloon>("balloon", 1, 1);
    FirstFrame();
    // Kept from before Run, because moving the balloon under another parent must not change its
    // place in the world.
    engine::Vector3 balloonAt = balloon->transform().position();
    board->Run();

    Anchor* anchor = board->GetAnchor(1, 1);
    ASSERT_EQ(anchor->joints.size(), 2u);
    EXPECT_EQ(left->endJoint->connectedBody(), joint->rigidBody.Get());
    EXPECT_EQ(right->startJoint->connectedBody(), joint->rigidBody.Get());
    EXPECT_EQ(balloon->transform().parent(), &anchor->transform()) << "attached under the anchor";
    EXPECT_EQ(balloon->transform().position(), balloonAt) << "where it was";
    // Fetches all the welds, not just one, so that a second made for the other bar would be
    // noticed.
    auto welds = balloon->gameObject().GetComponents<engine::FixedJoint2D>();
    ASSERT_EQ(welds.size(), 1u) << "one weld, although both bars met the balloon's anchor";
    EXPECT_EQ(welds[0]->connectedBody(), joint->rigidBody.Get());
    // The weld sits on the later joint and points at the first, which gets none itself.
    EXPECT_EQ(joint->gameObject().GetComponent<engine::FixedJoint2D>(), nullptr);
}

// Three joints separate the conditions: temporary and at the bar's end, at the end but not
// temporary, and temporary but one anchor further on. Only the first may change its mass.
TEST_F(JoiningTest, BrokenSupportBarComesLooseAndMakesItsTemporaryNeighboursHeavy) {
    Board(2, 1);
    Bar* support = Lay("support", "Hoz-0-0");
    Joint* plain = Pin("joint", 0, 0);
    Joint* temporary = Pin("temporary", 1, 0);
    Joint* farAway = Pin("temporary", 2, 0);
    FirstFrame();
    board->Run();

    engine::LogCapture log;
    // Called directly, so the outcome does not depend on forces in the simulation.
    board->JointBrokenHandle(*support);
    EXPECT_FALSE(support->startJoint->enabled());
    EXPECT_FALSE(support->endJoint->enabled());
    EXPECT_FLOAT_EQ(temporary->rigidBody->mass(), PuzzleObject::BROKEN_NEIGHBOUR_MASS);
    EXPECT_FLOAT_EQ(plain->rigidBody->mass(), 0.5f) << "not temporary";
    EXPECT_FLOAT_EQ(farAway->rigidBody->mass(), 0.5f) << "not next to the bar";
    EXPECT_TRUE(board->isPlaying()) << "the run goes on";
    EXPECT_TRUE(log.entries().empty()) << "no message";
}

// The joints are temporary and lie at the bar's ends, so a support bar would have made them heavy.
// For a road the board ends the run instead.
TEST_F(JoiningTest, BrokenRoadBarEndsTheBoardWithoutTouchingAnyMass) {
    Board(1, 1);
    Bar* road = Lay("road", "Hoz-0-1");
    Joint* a = Pin("temporary", 0, 1);
    Joint* b = Pin("temporary", 1, 1);
    FirstFrame();
    board->Run();

    engine::LogCapture log;
    board->JointBrokenHandle(*road);
    EXPECT_EQ(log.Count("Road broken road"), 1);
    EXPECT_EQ(log.Count("===> Gameover"), 1);
    EXPECT_FALSE(board->isPlaying());
    EXPECT_FLOAT_EQ(a->rigidBody->mass(), 0.5f);
    EXPECT_FLOAT_EQ(b->rigidBody->mass(), 0.5f);
}

TEST_F(JoiningTest, HingeBrokenByThePhysicsReachesTheBoard) {
    // A road bar between two fixed pins whose hinge is then made too weak to hold.
    Board(1, 1);
    Bar* road = Lay("road", "Hoz-0-1");
    Pin("pin", 0, 1);
    Pin("pin", 1, 1);
    FirstFrame();
    board->Run();
    // Shows that the bar holds with its normal break force, so the break below is due to the
    // change alone.
    rt.Advance(0.2);
    ASSERT_TRUE(board->isPlaying());

    engine::LogCapture log;
    // Set after Run, on a hinge already carrying the bar. The limit is below that load, so the
    // next physics steps break it and the board hears of it without a direct call.
    road->endJoint->SetBreakForce(1.0f);
    rt.Advance(0.1);
    EXPECT_EQ(log.Count("Road broken road"), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(JoiningTest, DangerOfAnyBarScaresTheStickmanAndItsEndCalmsIt) {
    Board(1, 1);
    Bar* road = Lay("road", "Hoz-0-1");
    Pin("pin", 0, 1);
    Pin("pin", 1, 1);
    Character* man = Stickman();
    FirstFrame();
    int before = 0;
    // The action is a single callback, not a list. Run puts the board's own in its place, so the
    // counter has to stay at 0 when the load rises.
    road->DangerAction = [&] { ++before; };  // replaced at Go
    board->Run();

    road->ShowLoad(0.9f);
    EXPECT_TRUE(man->isDanger);
    EXPECT_EQ(before, 0);
    // The same bar falls from 0.9 back to 0.1, which must end the danger: the stickman's state
    // follows the load down as well as up.
    road->ShowLoad(0.1f);
    EXPECT_FALSE(man->isDanger);
}

}  // namespace
