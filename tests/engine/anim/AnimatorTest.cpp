// The animator state machine: parameters, transitions, Play, and hiding.
#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Each test gets its own fixture object, so no state, parameter or trigger carries over from one
// test to the next. The Runtime is a member, so it is already alive when SetUp creates the object.
// The two pointers are borrowed: the fixture never deletes them.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::Create("goal");
        animator = go->AddComponent<Animator>();
    }
    Runtime rt;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnce) {
    // A goal idles until "Get", plays its pick-up for half a second, then idles again.
    int entered = 0;
    animator->AddState("Idle");
    // The length is set on the returned state. The exit time below is a fraction of it: 1.0 times
    // 0.5 s means the pick-up may leave after half a second.
    animator->AddCallbackState("Collected", [&] { ++entered; }).length = 0.5f;
    animator->AddTrigger("Get");
    animator->AddTransition("", "Collected").When("Get");
    animator->AddTransition("Collected", "Idle").AfterExitTime(1.0f);

    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("Get");
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Collected"));
    EXPECT_FALSE(animator->IsTriggerSet("Get"));  // used up

    // Collected was entered at time 0 during the last tick, so 0.6 s takes it past its 0.5 s
    // length and back to Idle.
    rt.Advance(0.6);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // A further second in Idle shows that the used trigger does not fire again; had it stayed set,
    // the callback would have counted a second entry.
    rt.Advance(1.0);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(entered, 1);
}

TEST_F(AnimatorTest, TriggerWithoutAMatchingTransitionStaysSetUntilReset) {
    animator->AddState("Closed");
    animator->AddState("Opened");
    animator->AddTrigger("Open");
    animator->AddBool("Ready");
    // The machine starts in Closed, the first state added, while this transition leaves Opened and
    // asks about Ready. Nothing can use up the trigger, and a tick alone does not clear it.
    animator->AddTransition("Opened", "Closed").When("Ready", false);
    animator->SetTrigger("Open");
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    // The reset counts at once, with no tick in between.
    animator->ResetTrigger("Open");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
}

TEST_F(AnimatorTest, BoolConditionsDriveTransitionsBothWays) {
    animator->AddState("Idle");
    animator->AddState("Pulse");
    animator->AddBool("Ready");
    animator->AddTransition("Idle", "Pulse").When("Ready", true);
    animator->AddTransition("Pulse", "Idle").When("Ready", false);

    animator->SetBool("Ready", true);
    // One tick both enters Idle and takes the transition, because the bool was set before the
    // machine first ran.
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Pulse"));
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Pulse"));
    // Pulse was entered at time 0 at the end of the first tick, and the second tick added 0.1. A
    // bool is not used up as a trigger is, so Ready is still true here.
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5f);  // not restarted while the condition holds
    animator->SetBool("Ready", false);
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Idle"));

    LogCapture log;
    // Setting an undeclared parameter logs the error and does not create it, so reading it back
    // gives false.
    animator->SetBool("Loading", true);
    EXPECT_EQ(log.CountContaining("unknown parameter 'Loading'"), 1);
    EXPECT_FALSE(animator->GetBool("Loading"));
}

TEST_F(AnimatorTest, StateAndParametersAreKeptWhileHidden) {
    animator->AddState("Hidden");
    animator->AddState("Ready");
    animator->AddBool("Ready");
    animator->AddTransition("Hidden", "Ready").When("Ready");
    animator->SetBool("Ready", true);
    rt.Tick(0.1);
    // The second tick gives Ready a time above zero. Without it the comparison after hiding could
    // not tell a kept time from a restarted one.
    rt.Tick(0.1);
    ASSERT_TRUE(animator->IsInState("Ready"));
    float time = animator->stateTime();

    go->SetActive(false);
    rt.Advance(1.0);  // a hidden machine does not advance
    go->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Ready"));
    EXPECT_TRUE(animator->GetBool("Ready"));
    EXPECT_FLOAT_EQ(animator->stateTime(), time);

    // Without keepStateOnDisable it starts over when shown again.
    animator->keepStateOnDisable = false;
    go->SetActive(false);
    go->SetActive(true);
    // The parameters are already back at their defaults before the next tick. This matters for the
    // check below: if Ready were still true, that tick would go straight from Hidden to Ready
    // again.
    EXPECT_FALSE(animator->GetBool("Ready"));
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("Hidden"));
}

TEST_F(AnimatorTest, SwitchedOffItStopsAdvancing) {
    animator->AddState("A");
    animator->AddState("B");
    animator->AddTrigger("Go");
    animator->AddTransition("A", "B").When("Go");
    rt.Tick(0.1);
    animator->SetEnabled(false);
    // The trigger is stored while the component is off, but no transition looks at it. The time
    // stays at the 0.1 of the first tick, and the first tick after switching on moves to B.
    animator->SetTrigger("Go");
    rt.Advance(0.5);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5f);
    animator->SetEnabled(true);
    rt.Tick(0.1);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(AnimatorTest, PlayEntersAStateFromItsStart) {
    int enters = 0, exits = 0;
    float lastUpdate = -1;
    animator->AddState("Idle");
    animator->AddCallbackState(
        "PopupAppear", [&] { ++enters; }, [&](float t) { lastUpdate = t; }, [&] { ++exits; });
    EXPECT_TRUE(animator->Play("PopupAppear"));
    rt.Advance(0.3);
    EXPECT_NEAR(lastUpdate, 0.3f, 1e-4f);
    // Playing the current state leaves it and enters it again, hence two enters and one exit. The
    // time is back at 0 before any tick runs.
    EXPECT_TRUE(animator->Play("PopupAppear"));  // again: from the start
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);

    LogCapture log;
    // An unknown name returns false and logs, and the current state carries on.
    EXPECT_FALSE(animator->Play("PerfectTextAnimation"));
    EXPECT_TRUE(animator->IsInState("PopupAppear"));
    EXPECT_EQ(log.CountContaining("no state 'PerfectTextAnimation'"), 1);
}

TEST_F(AnimatorTest, SkeletalStatePlaysItsAnimationAndTakesItsLength) {
    // The animator is never handed this component; it drives the SkeletonAnimation found on its
    // own object.
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(animtest::LoadTestSkeleton());
    // The first name is the state's, the second the animation's in the skeleton data. No length is
    // given, so Wave takes the 0.5 s duration of "wave".
    animator->AddAnimationState("Idle", "idle", true);
    animator->AddAnimationState("Wave", "wave", false);
    animator->AddTrigger("Get");
    animator->AddTransition("Idle", "Wave").When("Get");
    animator->AddTransition("Wave", "Idle").AfterExitTime(1.0f);

    rt.Tick(0.1);
    EXPECT_EQ(skeleton->animationName(), "idle");
    animator->SetTrigger("Get");
    rt.Tick(0.1);
    EXPECT_EQ(skeleton->animationName(), "wave");
    // Wave began at time 0 in the last tick. At 0.45 s it is still short of its 0.5 s; the next
    // advance brings it to 0.55 s and the exit time has passed.
    rt.Advance(0.45);
    EXPECT_EQ(skeleton->animationName(), "wave");
    rt.Advance(0.1);
    EXPECT_EQ(skeleton->animationName(), "idle");
}

}  // namespace
