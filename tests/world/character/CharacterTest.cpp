// The stickman's locomotion: the delayed start, the walk over whatever holds it up,
// the ground ray and its slope classes, falls, stops, teleports, danger and sounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"

using namespace character_test;
using pw::Character;
using State = pw::Character::AnimationState;
using Walk = pw::Character::WalkingState;

namespace {

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    for (const auto& n : names) {
        if (n == name) return true;
    }
    return false;
}

const char* const WALK = Character::WALK_SOUND;
const char* const WOBBLY = Character::WOBBLY_BRIDGE_SOUND;

// The first test reads as the story of one board: the stickman stands idle on the
// start, Go is pressed, a quarter of a second later it walks at its pace with the
// walk loop playing, and the goal stops it with a cheer.
TEST_F(CharacterTest, StandsIdleThenWalksAQuarterSecondAfterRunThenCheersAtTheGoal) {
    Ground();
    Character* c = Stickman();
    FakeSound* sound = GiveSound(*c);
    EXPECT_EQ(c->gameObject().tag(), "Player");
    EXPECT_EQ(c->currentState, State::Idle);
    EXPECT_TRUE(c->isIdle);
    EXPECT_TRUE(c->rigidBody->isKinematic());
    EXPECT_EQ(Track(*c, 0), "idle");

    c->Run();
    EXPECT_TRUE(c->isStart);
    EXPECT_FALSE(c->isIdle);
    Frames(12);  // 0.24 s: still waiting
    EXPECT_TRUE(c->rigidBody->isKinematic());
    EXPECT_EQ(c->currentState, State::Idle);
    EXPECT_EQ(c->movementSpeed(), 0.0f);
    EXPECT_EQ(sound->Started(WALK), 0);
    Frames(2);  // 0.28 s
    EXPECT_FALSE(c->rigidBody->isKinematic());
    EXPECT_EQ(c->currentState, State::Walking);
    EXPECT_EQ(c->movementSpeed(), c->speed);
    EXPECT_EQ(sound->Playing(WALK), 1);
    EXPECT_EQ(Track(*c, 0), "walk");
    EXPECT_TRUE(c->isOnRoad);

    float x0 = c->transform().position().x;
    Seconds(1.0f);
    EXPECT_NEAR(c->transform().position().x - x0, c->speed * 1.0f, 0.02f);

    c->Win();
    EXPECT_FALSE(c->isStart);
    EXPECT_EQ(c->rigidBody->velocity().x, 0.0f);
    EXPECT_EQ(c->currentState, State::Win);
    Frame();
    EXPECT_EQ(Track(*c, 0), "win");
    float x1 = c->transform().position().x;
    Seconds(0.5f);
    EXPECT_NEAR(c->transform().position().x, x1, 1e-3f);
}

// A road of 1 m bars end to end, each pinned to the world at both ends, as a run
// board leaves them: the stickman crosses every seam at a steady pace, without
// bouncing and without sinking through.
TEST_F(CharacterTest, CrossesARoadOfOneMetreBarsAtASteadyPace) {
    Ground(-10.0f, 0.5f);
    std::vector<engine::GameObject*> bars;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->SetTag("Bar");
        bar->transform().SetPosition({1.0f + static_cast<float>(i), -0.06f, 0.0f});
        auto* body = bar->AddComponent<engine::Rigidbody2D>();
        body->SetMass(1.0f);
        bar->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.12f});
        for (float end : {-0.5f, 0.5f}) bar->AddComponent<engine::HingeJoint2D>()->SetAnchor({end, 0.0f});
        bars.push_back(bar);
    }
    Ground(6.5f, 20.0f);
    Character* c = Stickman(-0.5f, 0.0f);
    c->Run();
    Seconds(0.3f);

    float lowest = 1e9f, highest = -1e9f;
    float lastX = c->transform().position().x;
    int notOnRoad = 0;
    for (int step = 0; step < 300 && c->transform().position().x < 7.0f; ++step) {
        Frame();
        float x = c->transform().position().x;
        float feet = c->transform().position().y;
        lowest = std::min(lowest, feet);
        highest = std::max(highest, feet);
        EXPECT_NEAR((x - lastX) / engine::Time::fixedDeltaTime, c->speed, 0.05f) << "at x " << x;
        lastX = x;
        if (!c->isOnRoad) ++notOnRoad;
    }
    EXPECT_GT(c->transform().position().x, 7.0f);
    EXPECT_EQ(c->currentState, State::Walking);
    EXPECT_FALSE(c->isFailing());
    EXPECT_EQ(notOnRoad, 0);
    // The bars sag a little under the walker; the feet never go through them or hop.
    EXPECT_GT(lowest, -0.05f);
    EXPECT_LT(highest, 0.02f);
}

// The same road hinged bar to bar, pinned to the world only at its two ends: a rope
// that sags under the walker. The stickman walks down into the sag and up out of
// it without slipping through a seam or leaving the road.
TEST_F(CharacterTest, CrossesASaggingRoadOfHingedBars) {
    Ground(-10.0f, 0.5f);
    Ground(4.5f, 20.0f);
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->SetTag("Bar");
        bar->transform().SetPosition({1.0f + static_cast<float>(i), -0.06f, 0.0f});
        auto* body = bar->AddComponent<engine::Rigidbody2D>();
        body->SetMass(1.0f);
        bar->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.12f});
        auto* left = bar->AddComponent<engine::HingeJoint2D>();
        left->SetAnchor({-0.5f, 0.0f});
        if (!bodies.empty()) left->SetConnectedBody(bodies.back());
        bodies.push_back(body);
    }
    bodies.back()->gameObject().AddComponent<engine::HingeJoint2D>()->SetAnchor({0.5f, 0.0f});
    Character* c = Stickman(-0.5f, 0.0f);
    c->Run();
    Seconds(0.3f);

    float lowestFeet = 1e9f;
    int offRoad = 0;
    int steps = 0;
    for (; steps < 400 && c->transform().position().x < 5.0f; ++steps) {
        Frame();
        float x = c->transform().position().x;
        float feet = c->transform().position().y;
        lowestFeet = std::min(lowestFeet, feet);
        // The feet stay on the top of the bar under them.
        if (x > 0.6f && x < 4.4f) {
            auto* under = bodies[static_cast<std::size_t>(std::clamp(static_cast<int>(x - 0.5f), 0, 3))];
            EXPECT_GT(feet, under->position().y - 0.35f) << "sank through at x " << x;
        }
        if (!c->isOnRoad) ++offRoad;
    }
    EXPECT_GE(c->transform().position().x, 5.0f);
    EXPECT_FALSE(c->isFailing());
    EXPECT_LE(offRoad, 2);
    EXPECT_LT(lowestFeet, -0.05f);  // it did sag
    EXPECT_GT(lowestFeet, -0.6f);
    // Slopes slow the horizontal pace a little, never much.
    EXPECT_LT(steps * engine::Time::fixedDeltaTime, 5.5f / c->speed * 1.3f);
}

// A stop during the start delay cancels the walk: no speed, no walk sound, the body
// stays kinematic.
struct EarlyStop {
    const char* name;
    void (*stop)(Character&);
    State state;
};

class CharacterEarlyStopTest : public CharacterTest, public ::testing::WithParamInterface<EarlyStop> {};

TEST_P(CharacterEarlyStopTest, AStopWithinTheStartDelayCancelsTheWalk) {
    Character* c = Stickman(0.0f, 2.0f);  // in the air: off the road
    FakeSound* sound = GiveSound(*c);
    c->Run();
    Frames(5);
    GetParam().stop(*c);
    Seconds(1.0f);
    EXPECT_FALSE(c->isStart);
    EXPECT_EQ(c->movementSpeed(), 0.0f);
    EXPECT_TRUE(c->rigidBody->isKinematic());
    EXPECT_EQ(sound->Started(WALK), 0);
    EXPECT_EQ(c->currentState, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Stops, CharacterEarlyStopTest,
                         ::testing::Values(EarlyStop{"Win", [](Character& c) { c.Win(); }, State::Win},
                                           EarlyStop{"OffRoadGameover", [](Character& c) { c.Gameover(); },
                                                     State::Break}),
                         [](const ::testing::TestParamInfo<EarlyStop>& info) { return std::string(info.param.name); });

// The fall check reads the body's vertical speed before each step: only a speed
// beyond the limit, off the road, is a fall.
struct FallCase {
    const char* name;
    float vy;
    bool falls;
};

class CharacterFallTest : public CharacterTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(CharacterFallTest, OnlyASpeedBeyondTheLimitIsAFall) {
    Character* c = Stickman(0.0f, 5.0f);
    FakeSound* sound = GiveSound(*c);
    c->Run();
    Seconds(0.3f);
    ASSERT_EQ(c->currentState, State::Walking);
    // Weightless, so the speed set here is the speed the next check reads.
    c->rigidBody->SetGravityScale(0.0f);
    c->rigidBody->SetVelocity({c->speed, GetParam().vy});
    Frame();
    EXPECT_FALSE(c->isOnRoad);
    EXPECT_EQ(c->isFailing(), GetParam().falls);
    EXPECT_EQ(c->currentState, GetParam().falls ? State::Failing : State::Walking);
    EXPECT_EQ(sound->oneShots.size(), GetParam().falls ? 1u : 0u);
    EXPECT_FLOAT_EQ(c->transform().position().z, GetParam().falls ? -1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CharacterFallTest,
                         ::testing::Values(FallCase{"Rising", 1.0f, false}, FallCase{"Level", 0.0f, false},
                                           FallCase{"ExactlyTheLimit", -1.5f, false},
                                           FallCase{"JustBeyond", -1.5001f, true}, FallCase{"Fast", -4.0f, true}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, WalkingOffAnEdgeFallsOnceWithOneFallSoundAndKeepsDrifting) {
    Ground(-10.0f, 1.0f, 0.0f);
    Ground(1.5f, 6.0f, -2.0f);  // a lower shelf to land on
    Ground(6.5f, 12.0f, -4.0f);
    Character* c = Stickman();
    FakeSound* sound = GiveSound(*c);
    c->Run();
    Seconds(0.3f);
    ASSERT_EQ(sound->Playing(WALK), 1);

    while (!c->isFailing() && c->transform().position().x < 1.5f) Frame();
    ASSERT_TRUE(c->isFailing());
    EXPECT_EQ(c->currentState, State::Failing);
    EXPECT_FALSE(c->isOnSlope());
    EXPECT_EQ(sound->Playing(WALK), 0);
    ASSERT_EQ(sound->oneShots.size(), 1u);
    EXPECT_TRUE(IsOneOf(sound->oneShots[0], {Character::fallingSounds[0], Character::fallingSounds[1]}));
    EXPECT_FLOAT_EQ(sound->lastVolume, 1.0f);
    Frame();
    EXPECT_EQ(Track(*c, 0), "fall");
    EXPECT_FALSE(c->animationHandle->skeletonAnimation->state().GetCurrent(0)->loop);
    EXPECT_NEAR(c->rigidBody->velocity().x, c->speed, 1e-4f);

    // Lands on the shelf, walks off its end and drops again: not a second fall.
    while (c->transform().position().x < 7.5f) Frame();
    Seconds(0.5f);
    EXPECT_EQ(sound->oneShots.size(), 1u);
    EXPECT_EQ(c->currentState, State::Failing);
    EXPECT_TRUE(c->isPlayingFallSound());
}

// The ground ray's normal decides the walking sub-state. Rotating the ground box
// counter-clockwise makes a road that rises towards +x.
struct SlopeCase {
    const char* name;
    float degrees;
    Walk expected;
};

class CharacterSlopeTest : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopeTest, TheGroundNormalGivesTheWalkingSubState) {
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->transform().SetRotation(GetParam().degrees);
    ramp->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 0.2f});
    Character* c = Stickman(0.0f, 0.15f);
    c->speed = 0.0f;
    c->Run();
    Seconds(0.3f);
    c->rigidBody->SetGravityScale(0.0f);
    c->rigidBody->SetVelocity({0.0f, 0.0f});
    Frame();
    EXPECT_TRUE(c->isOnRoad);
    EXPECT_NEAR(c->slopeDownAngle(), -GetParam().degrees, 0.01f);
    EXPECT_EQ(c->walkingState(), GetParam().expected);
    EXPECT_EQ(c->isOnSlope(), GetParam().expected != Walk::Normal);
}

INSTANTIATE_TEST_SUITE_P(Ramps, CharacterSlopeTest,
                         ::testing::Values(SlopeCase{"Flat", 0.0f, Walk::Normal},
                                           SlopeCase{"GentleUp", 8.0f, Walk::Normal},
                                           SlopeCase{"GentleDown", -8.0f, Walk::Normal},
                                           SlopeCase{"Up", 12.0f, Walk::SlopeUp},
                                           SlopeCase{"Down", -12.0f, Walk::SlopeDown},
                                           SlopeCase{"DiagonalUp", 26.57f, Walk::SlopeUp},
                                           SlopeCase{"DiagonalDown", -26.57f, Walk::SlopeDown}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, ASlopeOfExactlyTheLimitCountsAsFlat) {
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->transform().SetRotation(10.0f);
    ramp->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 0.2f});
    Character* c = Stickman(0.0f, 0.15f);
    c->speed = 0.0f;
    c->Run();
    Seconds(0.3f);
    c->rigidBody->SetGravityScale(0.0f);
    c->rigidBody->SetVelocity({0.0f, 0.0f});
    Frame();
    // The limit set to the very angle the ray reports, then just under it.
    float angle = std::fabs(c->slopeDownAngle());
    c->minSlopeAngle = angle;
    Frame();
    EXPECT_EQ(c->walkingState(), Walk::Normal);
    EXPECT_FALSE(c->isOnSlope());
    c->minSlopeAngle = std::nextafter(angle, 0.0f);
    Frame();
    EXPECT_EQ(c->walkingState(), Walk::SlopeUp);
    EXPECT_TRUE(c->isOnSlope());
}

TEST(CharacterSlopeAngle, SignedFromTheNormalToUpCounterClockwise) {
    EXPECT_FLOAT_EQ(Character::SlopeAngleOfNormal({0.0f, 1.0f}), 0.0f);
    // A road rising ahead has its normal tilted back: negative.
    float s = std::sin(0.5f), k = std::cos(0.5f);
    EXPECT_NEAR(Character::SlopeAngleOfNormal({-s, k}), -0.5f * 57.29578f, 1e-3f);
    EXPECT_NEAR(Character::SlopeAngleOfNormal({s, k}), 0.5f * 57.29578f, 1e-3f);
}

TEST_F(CharacterTest, WalkingOntoARampSwitchesTheWalkAndBackAgain) {
    Ground(-10.0f, 1.0f);
    // A ramp rising 0.5 over 1 m from x = 1, like a board diagonal, then flat again.
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->transform().SetPosition({1.5f, 0.25f - 0.05f / std::cos(0.4636f), 0.0f});
    ramp->transform().SetRotation(26.565f);
    ramp->AddComponent<engine::BoxCollider2D>()->SetSize({1.118f, 0.1f});
    // The flat part starts a little early, so its corner covers the ramp's end face
    // (a ray meeting that face reads it as a steep slope down).
    Ground(1.98f, 10.0f, 0.5f);
    Character* c = Stickman();
    c->Run();
    Seconds(0.3f);
    std::vector<std::string> walks;
    for (int i = 0; i < 200 && c->transform().position().x < 4.0f; ++i) {
        Frame();
        std::string now = Track(*c, 0);
        if (walks.empty() || walks.back() != now) walks.push_back(now);
    }
    EXPECT_EQ(walks, (std::vector<std::string>{"walk", "walk_up", "walk"}));
    EXPECT_FALSE(c->isFailing());
}

TEST_F(CharacterTest, GameoverOnTheRoadKeepsWalkingAndOnlyStopsTheLoops) {
    Ground();
    Character* c = Stickman();
    FakeSound* sound = GiveSound(*c);
    c->Run();
    Seconds(0.3f);
    c->SetDanger(true);
    engine::LogCapture log;
    c->Gameover();
    EXPECT_EQ(log.Count("Gameover when bridge break and not on road"), 0);
    EXPECT_TRUE(c->isStart);
    EXPECT_EQ(c->currentState, State::Walking);
    EXPECT_EQ(sound->loops.size(), 0u);
    float x0 = c->transform().position().x;
    Seconds(0.5f);
    EXPECT_GT(c->transform().position().x, x0 + 0.5f);
}

TEST_F(CharacterTest, GameoverOffTheRoadStopsWithABreakAnimation) {
    Character* c = Stickman(0.0f, 5.0f);
    FakeSound* sound = GiveSound(*c);
    c->Run();
    Seconds(0.3f);
    Frame();
    ASSERT_FALSE(c->isOnRoad);
    engine::LogCapture log;
    c->Gameover();
    EXPECT_EQ(log.Count("Gameover when bridge break and not on road"), 1);
    EXPECT_FALSE(c->isStart);
    EXPECT_EQ(c->movementSpeed(), 0.0f);
    EXPECT_EQ(c->rigidBody->velocity().x, 0.0f);
    EXPECT_EQ(c->walkingState(), Walk::Normal);
    EXPECT_EQ(c->currentState, State::Break);
    EXPECT_EQ(sound->Playing(WALK), 0);
    Frame();
    EXPECT_TRUE(IsOneOf(Track(*c, 0), c->animationHandle->breakAnims));
    EXPECT_TRUE(c->animationHandle->skeletonAnimation->state().GetCurrent(0)->loop);
    // The body stays dynamic: it goes on falling, without being pushed forward.
    EXPECT_FALSE(c->rigidBody->isKinematic());
    EXPECT_EQ(c->rigidBody->velocity().x, 0.0f);
}

TEST_F(CharacterTest, DangerStartsOneScaredLoopAndOneWobbleLoopAndStopsThemOnce) {
    Ground();
    Character* c = Stickman();
    FakeSound* sound = GiveSound(*c);
    c->SetDanger(true);
    c->SetDanger(true);
    EXPECT_TRUE(c->isDanger);
    ASSERT_FALSE(c->lastScaredSound().empty());
    EXPECT_TRUE(IsOneOf(c->lastScaredSound(), {Character::scaredSounds[0], Character::scaredSounds[1]}));
    EXPECT_EQ(sound->Playing(c->lastScaredSound()), 1);
    EXPECT_EQ(sound->Playing(WOBBLY), 1);
    EXPECT_EQ(sound->loops.size(), 2u);

    std::string scared = c->lastScaredSound();
    c->SetDanger(false);
    EXPECT_FALSE(c->isDanger);
    EXPECT_TRUE(c->lastScaredSound().empty());
    EXPECT_EQ(sound->loops.size(), 0u);
    std::size_t requests = sound->log.size();
    c->SetDanger(false);
    EXPECT_EQ(sound->log.size(), requests);
}

TEST_F(CharacterTest, WithoutASoundPlayerEverythingWorksSilently) {
    Ground();
    Character* c = Stickman();
    FakeSound* unused = engine::GameObject::Create("Audio")->AddComponent<FakeSound>();
    c->audioController = unused;  // handed in but not marked as present
    c->Run();
    Seconds(0.3f);
    c->SetDanger(true);
    EXPECT_TRUE(c->isDanger);
    EXPECT_TRUE(c->lastScaredSound().empty());
    c->Gameover();
    c->StageComplete();
    c->LevelComplete();
    EXPECT_EQ(c->currentState, State::Walking);
    EXPECT_TRUE(unused->log.empty());
}

TEST_F(CharacterTest, DangerAloneDoesNotReplayTheWalkTheNextSubStateChangeBringsTheOverlay) {
    Ground(-10.0f, 1.0f);
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->transform().SetPosition({1.5f, 0.25f - 0.05f / std::cos(0.4636f), 0.0f});
    ramp->transform().SetRotation(26.565f);
    ramp->AddComponent<engine::BoxCollider2D>()->SetSize({1.118f, 0.1f});
    Ground(2.0f, 10.0f, 0.5f);
    Character* c = Stickman();
    c->Run();
    Seconds(0.3f);
    ASSERT_EQ(Track(*c, 0), "walk");
    engine::TrackEntry* walk = c->animationHandle->skeletonAnimation->state().GetCurrent(0);
    c->SetDanger(true);
    Seconds(0.2f);
    EXPECT_EQ(c->animationHandle->skeletonAnimation->state().GetCurrent(0), walk);
    EXPECT_EQ(Track(*c, 1), "");
    while (c->walkingState() != Walk::SlopeUp && c->transform().position().x < 3.0f) Frame();
    Frame();
    EXPECT_EQ(Track(*c, 0), "walk_up");
    EXPECT_EQ(Track(*c, 1), "danger");
}

TEST_F(CharacterTest, TeleportJumpsHalfASecondLaterAndTheWalkGoesOn) {
    Ground(-10.0f, 40.0f);
    Character* c = Stickman();
    c->Run();
    Seconds(0.3f);
    engine::Vector3 exit{20.0f, c->transform().position().y, 0.0f};
    c->Teleport(exit);
    Seconds(0.4f);
    EXPECT_LT(c->transform().position().x, 5.0f);
    float dissolve = c->animationHandle->currentDissolve();
    EXPECT_GT(dissolve, 0.7f);
    Seconds(0.12f);
    EXPECT_GE(c->transform().position().x, 20.0f);
    EXPECT_LT(c->transform().position().x, 20.2f);
    EXPECT_EQ(c->currentState, State::Walking);
    float x0 = c->transform().position().x;
    Seconds(0.6f);
    EXPECT_NEAR(c->transform().position().x - x0, 0.6f * c->speed, 0.05f);
    // The dissolve went out and came back.
    EXPECT_LE(c->animationHandle->currentDissolve(), 0.0f);
    auto* renderer = c->animationHandle->skeletonAnimation->gameObject().GetComponent<engine::Renderer>();
    EXPECT_LE(renderer->properties().GetFloat(pw::CharacterAnimationHandle::Level(), 1.0f), 0.0f);
}

TEST_F(CharacterTest, StageAndLevelCompleteClearTheLoopsAndTheLevelDropsTheItems) {
    Ground();
    Character* c = Stickman();
    FakeSound* sound = GiveSound(*c);
    c->animationHandle->AddAttachment("f_tool", "flag");
    c->Run();
    Seconds(0.3f);
    c->SetDanger(true);
    c->StageComplete();
    EXPECT_EQ(sound->loops.size(), 0u);
    EXPECT_TRUE(c->lastScaredSound().empty());

    c->Win();
    Frames(3);
    auto& skeleton = c->animationHandle->skeletonAnimation->skeleton();
    ASSERT_EQ(skeleton.FindSlot("f_tool")->attachmentName, "flag");
    c->LevelComplete();
    EXPECT_TRUE(c->animationHandle->attachments.empty());
    EXPECT_EQ(skeleton.FindSlot("f_tool")->attachmentName, "");
}

TEST_F(CharacterTest, LevelCompleteKeepsTheItemsWhenTheHandleSaysSo) {
    Character* c = Stickman();
    c->animationHandle->clearAttachmentsWhenDone = false;
    c->animationHandle->AddAttachment("f_tool", "key");
    c->LevelComplete();
    EXPECT_EQ(c->animationHandle->attachments.size(), 1u);
}

TEST_F(CharacterTest, MovingToTheNextStartPlaysThePassAndEndsThereIdle) {
    Ground(-10.0f, 40.0f);
    Character* c = Stickman();
    c->Run();
    Seconds(0.3f);
    c->Win();
    Frame();
    engine::Vector3 from = c->transform().position();
    engine::Vector3 to{from.x + 8.0f, from.y, from.z};
    c->MovingToNextStartPosition(from, to, 0.5f, 1.0f);
    Frame();
    EXPECT_TRUE(IsOneOf(Track(*c, 0), c->animationHandle->winAnims));
    Seconds(0.5f);
    EXPECT_GT(c->transform().position().x, from.x + 1.0f);
    EXPECT_LT(c->transform().position().x, to.x - 0.5f);
    Seconds(0.6f);
    EXPECT_NEAR(c->transform().position().x, to.x, 1e-3f);
    EXPECT_EQ(Track(*c, 0), "idle");
    EXPECT_EQ(c->currentState, State::Win);

    // The next board's Go starts a new walk from there.
    c->Run();
    Seconds(0.3f);
    EXPECT_EQ(c->currentState, State::Walking);
    EXPECT_EQ(Track(*c, 0), "walk");
}

TEST_F(CharacterTest, RunCancelsTheHandlesPendingSwitches) {
    Ground();
    Character* c = Stickman();
    c->animationHandle->PlayInvalidRoadAnimation();
    ASSERT_EQ(Track(*c, 0), "invalid_road");
    ASSERT_GT(c->animationHandle->pendingRoutines(), 0u);
    c->Run();
    EXPECT_EQ(c->animationHandle->pendingRoutines(), 0u);
    Frames(5);
    EXPECT_EQ(Track(*c, 0), "invalid_road");  // no switch back to idle before the walk
    Seconds(0.3f);
    EXPECT_EQ(Track(*c, 0), "walk");
}

}  // namespace
