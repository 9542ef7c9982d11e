/*
 * Drives a single Fish through its life: hidden on its first frame, shown by PlayFinishAnimation,
 * and reporting the end through CompleteCallback. The fixture registers a small test creature with
 * the attacks a test asks for, instantiates it and advances game time in steps of FRAME. An attack
 * is a list of animation names queued on track 0, and its length is the sum of their durations.
 * Timing checks therefore compare the moment of the callback with RISE, BITE and DIVE from the
 * shared test support.
 */
#include "world/water/Fish.h"

#include <gtest/gtest.h>

#include "WaterTestSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "support/CaseNames.h"

namespace {

using namespace water_test;
using Kind = pw::FishManager::FishEnum;

// Step of game time in seconds. It also sets how exact the timing checks can be, since a callback
// can only come on a frame.
constexpr double FRAME = 0.01;

class FishTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(11);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Registers the creature under one fixed path and returns the Fish of a new instance. The
    // outer list holds the attacks to choose from, the inner one the animations of an attack in
    // playing order. No frame has run yet, so the creature is still visible when this returns.
    pw::Fish* Make(std::vector<pw::AnimationSequence> attacks) {
        RegisterTestCreature("Test/Fish/Creature", Kind::Shark, std::move(attacks));
        engine::GameObject* go = engine::Templates::Instantiate("Test/Fish/Creature");
        return go->GetComponent<pw::Fish>();
    }

    // Plays one attack and returns the game seconds until CompleteCallback ran (-1: never within 5 s).
    double TimeAttack(pw::Fish& fish) {
        double started = rt.time().time;
        double done = -1.0;
        fish.PlayFinishAnimation();
        // Set after the attack has begun. This works because the callback is looked up when the
        // attack ends, not when it starts.
        fish.CompleteCallback = [&] { done = engine::Time::time(); };
        // 500 frames of 0.01 s make up the 5 s limit; the loop stops early once the callback has
        // stored a time.
        for (int i = 0; i < 500 && done < 0; ++i) rt.Tick(FRAME);
        return done < 0 ? -1.0 : done - started;
    }

    engine::Runtime rt;
};

// The creature waits out of sight: hidden on its first frame, shown from its first
// attack on, and not hidden again afterwards.
TEST_F(FishTest, HiddenOnItsFirstFrameAndShownFromItsFirstAttackOn) {
    pw::Fish* fish = Make({{{"rise", "bite", "dive"}}});
    EXPECT_TRUE(fish->gameObject().activeSelf()) << "still there until its first frame";
    rt.Tick(FRAME);
    EXPECT_FALSE(fish->gameObject().activeSelf());
    // Another second without an attack shows that nothing but PlayFinishAnimation brings the
    // creature back.
    rt.Advance(1.0, FRAME);
    EXPECT_FALSE(fish->gameObject().activeSelf());

    ASSERT_GT(TimeAttack(*fish), 0.0);
    rt.Advance(2.0, FRAME);
    EXPECT_TRUE(fish->gameObject().activeSelf());
}

TEST_F(FishTest, AnAttackBeforeTheFirstFrameIsNotHiddenByIt) {
    pw::Fish* fish = Make({{{"bite"}}});
    // Comes before the first tick on purpose: the hiding that belongs to the first frame has to be
    // skipped once an attack is under way.
    fish->PlayFinishAnimation();
    rt.Tick(FRAME);
    EXPECT_TRUE(fish->gameObject().activeSelf());
}

TEST_F(FishTest, QueuesTheSequenceInOrderOnTrackZeroWithoutLooping) {
    pw::Fish* fish = Make({{{"rise", "bite", "dive"}}});
    rt.Tick(FRAME);
    fish->PlayFinishAnimation();
    // Right after the call the first animation is already current and the others hang behind it as
    // a linked list of track entries, so the whole order can be read without advancing time.
    engine::TrackEntry* first = fish->skeletonAnimation()->state().GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animationName(), "rise");
    EXPECT_FALSE(first->loop);
    ASSERT_NE(first->next(), nullptr);
    EXPECT_EQ(first->next()->animationName(), "bite");
    ASSERT_NE(first->next()->next(), nullptr);
    EXPECT_EQ(first->next()->next()->animationName(), "dive");
    EXPECT_FALSE(first->next()->next()->loop);
    EXPECT_FLOAT_EQ(fish->attackDuration(), RISE + BITE + DIVE);

    // Halfway through, the second animation plays.
    rt.Advance(RISE + 0.1, FRAME);
    ASSERT_NE(fish->skeletonAnimation()->state().GetCurrent(0), nullptr);
    EXPECT_EQ(fish->skeletonAnimation()->state().GetCurrent(0)->animationName(), "bite");
}

struct DurationCase {
    std::vector<std::string> names;
    float expected;
};

// Joins the fixture with a parameter, so that these cases can use Make and TimeAttack as well.
class FishDurationTest : public FishTest, public ::testing::WithParamInterface<DurationCase> {};

// The callback comes when the summed durations have passed, to the frame.
TEST_P(FishDurationTest, CompleteCallbackAfterTheSummedDurations) {
    // The extra braces make the names one single attack, so there is nothing else to draw and the
    // expected sum is certain.
    pw::Fish* fish = Make({{GetParam().names}});
    rt.Tick(FRAME);
    double took = TimeAttack(*fish);
    // The callback may not come early. It can be up to one frame late, because the end is noticed
    // on the first frame at or past it; 1e-4 covers rounding.
    EXPECT_GE(took, GetParam().expected - 1e-4);
    EXPECT_LE(took, GetParam().expected + FRAME + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sequences, FishDurationTest,
                         ::testing::Values(DurationCase{{"bite"}, BITE}, DurationCase{{"rise", "dive"}, RISE + DIVE},
                                           DurationCase{{"rise", "bite", "bite", "dive"}, RISE + 2 * BITE + DIVE}),
                         [](const auto& info) {
                             // Joins the animation names into one string, from which Identifier
                             // makes a test name.
                             std::string names;
                             for (const std::string& n : info.param.names) names += n + " ";
                             return case_names::Identifier(names);
                         });

TEST_F(FishTest, DrawsEachOfItsAttacks) {
    pw::Fish* fish = Make({{{"bite"}}, {{"rise", "dive"}}});
    rt.Tick(FRAME);
    int sawBite = 0, sawRise = 0;
    // Starts the attack over and over without letting time pass. Each call replaces what plays on
    // track 0, so the current entry there shows which attack was drawn.
    for (int i = 0; i < 40; ++i) {
        fish->PlayFinishAnimation();
        const std::string& first = fish->skeletonAnimation()->state().GetCurrent(0)->animationName();
        sawBite += first == "bite";
        sawRise += first == "rise";
    }
    EXPECT_EQ(sawBite + sawRise, 40);
    // An even draw gives about 20 of each in 40. The low bound of 5 leaves room for chance but
    // catches a draw that sticks to one attack.
    EXPECT_GT(sawBite, 5);
    EXPECT_GT(sawRise, 5);
}

TEST_F(FishTest, ACreatureWithoutAttacksCompletesOnTheNextFrame) {
    pw::Fish* fish = Make({});
    rt.Tick(FRAME);
    engine::LogCapture log;
    bool done = false;
    fish->PlayFinishAnimation();
    fish->CompleteCallback = [&] { done = true; };
    EXPECT_EQ(log.CountContaining("has no attack animations"), 1);
    // The end is put off to the next frame even with nothing to play, so a caller that sets
    // CompleteCallback just after starting the attack still gets the call.
    EXPECT_FALSE(done);
    rt.Tick(FRAME);
    EXPECT_TRUE(done);
}

TEST_F(FishTest, EveryAttackCallsBackOnceEvenWhenTheyOverlap) {
    pw::Fish* fish = Make({{{"rise", "dive"}}});
    rt.Tick(FRAME);
    int calls = 0;
    fish->CompleteCallback = [&] { ++calls; };
    fish->PlayFinishAnimation();
    // The attacks begin at 0 and 0.3 s and last 0.9 s, so they end at 0.9 s and 1.2 s. The checks
    // at 1.0 s and 1.3 s fall after one end and after both. Starting the second must not cancel
    // the callback of the first.
    rt.Advance(0.3, FRAME);
    fish->PlayFinishAnimation();
    rt.Advance(0.7, FRAME);
    EXPECT_EQ(calls, 1) << "the first attack ended 0.9 s after it began";
    rt.Advance(0.3, FRAME);
    EXPECT_EQ(calls, 2);
}

}  // namespace
