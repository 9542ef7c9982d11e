// Tracks, queues, loops, time scales, overlays and callbacks of an AnimationState.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Steps an AnimationState by chosen amounts of time on a small test skeleton and checks what
// plays, which callbacks fire and how the bones end up. SetAnimation replaces what a track plays
// and AddAnimation queues behind it. Update moves time, hands over between entries and fires
// callbacks, while the pose reaches a Skeleton only through Apply, so pose checks call both in
// that order. The fixture writes callbacks to one list, which lets tests compare their order
// across kinds. The last test drives the same machinery through a component and the frame loop.
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = animtest::LoadTestSkeleton();
        // The data goes in before a test names an animation, since names are looked up in it.
        state.SetData(data);
        // Every callback in one list, as "<kind> <animation>".
        state.onStart += [this](TrackEntry& e) { calls.push_back("start " + e.animationName()); };
        state.onComplete += [this](TrackEntry& e) { calls.push_back("complete " + e.animationName()); };
        state.onEnd += [this](TrackEntry& e) { calls.push_back("end " + e.animationName()); };
        // Logs the name of the event key, not the animation, so a step event in "walk" reads
        // "event step".
        state.onEvent += [this](TrackEntry&, const Animation::EventKey& k) { calls.push_back("event " + k.name); };
    }
    // A track with nothing on it reads as an empty name, so tests can compare without a null
    // check.
    std::string Current(int track = 0) const {
        TrackEntry* e = state.GetCurrent(track);
        return e ? e->animationName() : "";
    }

    // Shared with the Skeletons that some tests build, so state and pose use the same bones and
    // animations.
    std::shared_ptr<const SkeletonData> data;
    AnimationState state;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousOneEnds) {
    // "wave" lasts 0.5 s; "idle" is queued behind it with no delay.
    state.SetAnimation(0, "wave", false);
    TrackEntry* idle = state.AddAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(calls, (Calls{"start wave"}));

    state.Update(0.4f);
    EXPECT_EQ(Current(), "wave");

    state.Update(0.2f);  // crosses the end at 0.5 s
    EXPECT_EQ(Current(), "idle");
    // The finished entry completes and ends before the next one starts, all within a single
    // Update.
    EXPECT_EQ(calls, (Calls{"start wave", "complete wave", "end wave", "start idle"}));
    // The 0.1 s past the hand-over already counts for the queued entry.
    EXPECT_NEAR(idle->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, QueueStartTimesFollowTheEntryBefore) {
    struct Case {
        const char* what;
        const char* first;
        bool firstLoops;
        float playedBeforeQueuing;
        float delay;
        float expectedStart;  // seconds after the first entry started
    };
    // The delay counts from the end of the entry before, whichever sign it has: 0.5 + 0.25 = 0.75
    // and 0.5 - 0.2 = 0.3. For a loop that end is the end of the pass in progress, so queuing at
    // 1.3 s starts at 2.0 s.
    const Case cases[] = {
        {"after a one-shot", "wave", false, 0.0f, 0.0f, 0.5f},
        {"a delay after a one-shot's end", "wave", false, 0.0f, 0.25f, 0.75f},
        {"a negative delay starts earlier", "wave", false, 0.0f, -0.2f, 0.3f},
        {"after the loop in progress", "idle", true, 1.3f, 0.0f, 2.0f},
        {"after the first loop of a fresh entry", "idle", true, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the track left by the previous case, so that the new first entry starts from
        // time zero.
        state.ClearTracks();
        state.SetAnimation(0, c.first, c.firstLoops);
        state.Update(c.playedBeforeQueuing);
        state.AddAnimation(0, "walk", true, c.delay);
        // For the loop queued at 1.3 s this is 2.0 - 1.3 = 0.7. The next two updates then look at
        // 1.99 s and 2.01 s, just before and just after the hand-over.
        float remaining = c.expectedStart - c.playedBeforeQueuing;
        state.Update(remaining - 0.01f);
        EXPECT_EQ(Current(), c.first);
        state.Update(0.02f);
        EXPECT_EQ(Current(), "walk");
    }
}

TEST_F(AnimationStateTest, AQueueOfOneShotsPlaysInOrderAndTheLastLoops) {
    state.AddAnimation(0, "wave", false, 0);  // an empty track starts at once
    state.AddAnimation(0, "walk", false, 0);
    state.AddAnimation(0, "idle", true, 0);
    EXPECT_EQ(Current(), "wave");
    // Lands exactly on the end of "wave": reaching the end is enough for the hand-over, without
    // going past it.
    state.Update(0.5f);
    EXPECT_EQ(Current(), "walk");
    state.Update(1.0f);
    EXPECT_EQ(Current(), "idle");
    // With nothing queued behind it, the loop stays current through ten more passes.
    state.Update(10.0f);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimationStateTest, LoopingEntryWrapsAndOneShotHoldsItsLastFrame) {
    TrackEntry* loop = state.SetAnimation(0, "idle", true);
    state.Update(1.25f);
    EXPECT_NEAR(loop->animationTime(), 0.25f, 1e-5f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete idle"), 1);
    // Total time is now 2.25 s, so a second pass has completed.
    state.Update(1.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete idle"), 2);
    EXPECT_EQ(Current(), "idle");

    // The same name again still makes a new entry, which starts at zero and does not loop.
    TrackEntry* once = state.SetAnimation(0, "idle", false);
    state.Update(1.25f);
    // The animation time stops at the 1.0 s length although 1.25 s have gone by.
    EXPECT_FLOAT_EQ(once->animationTime(), 1.0f);
    state.Update(1.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete idle"), 3);  // once for the one-shot
    EXPECT_EQ(Current(), "idle");  // stays current, on its last frame
}

TEST_F(AnimationStateTest, TimeScaleOfTwoHalvesTheRealDuration) {
    TrackEntry* wave = state.SetAnimation(0, "wave", false);
    wave->timeScale = 2.0f;
    state.AddAnimation(0, "idle", true, 0);
    state.Update(0.2f);
    EXPECT_EQ(Current(), "wave");
    EXPECT_NEAR(wave->trackTime, 0.4f, 1e-5f);
    state.Update(0.06f);  // 0.26 s real = 0.52 s of a 0.5 s animation
    EXPECT_EQ(Current(), "idle");

    // The state's own scale applies on top of the entry's.
    state.timeScale = 0.5f;
    // Compares a difference because this entry already holds the time left over from the
    // hand-over. Then 0.2 s at a state scale of 0.5 adds 0.1 s.
    TrackEntry* idle = state.GetCurrent(0);
    float before = idle->trackTime;
    state.Update(0.2f);
    EXPECT_NEAR(idle->trackTime - before, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, AttachmentTimelineSwitchesTheSlot) {
    Skeleton s(data);
    state.SetAnimation(0, "wave", true);
    state.Update(0.1f);
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("hand")->attachmentName, "fist");
    // Now at 0.3 s, past the key that changes the attachment.
    state.Update(0.2f);
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("hand")->attachmentName, "key");
    state.Update(0.25f);  // wrapped to 0.05 s
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("hand")->attachmentName, "fist");

    // Slots no animation keys keep what code put there.
    s.SetAttachment("hat", "");
    state.Update(0.1f);
    state.Apply(s);
    EXPECT_EQ(s.FindSlot("hat")->attachment, nullptr);
}

TEST_F(AnimationStateTest, BonesFollowKeysRelativeToTheSetupPose) {
    Skeleton s(data);
    state.SetAnimation(0, "idle", true);
    state.Update(0.5f);
    state.Apply(s);
    // Setup 90 plus half way from 0 to -90.
    EXPECT_NEAR(s.FindBone("upper")->rotation, 45.0f, 1e-4f);
}

TEST_F(AnimationStateTest, HigherTrackOverlaysAndClearingItRestoresTheLowerOne) {
    Skeleton s(data);
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(1, "danger", true);
    state.Update(0.5f);
    state.Apply(s);
    // "danger" has no keys for this bone, so the lower track still shows through.
    EXPECT_NEAR(s.FindBone("upper")->rotation, 45.0f, 1e-4f);  // from track 0
    EXPECT_NEAR(s.FindBone("lower")->rotation, 45.0f, 1e-4f);  // from track 1

    state.ClearTrack(1);
    EXPECT_EQ(calls.back(), "end danger");
    state.Update(0.1f);
    state.Apply(s);
    // Nothing left playing keys this bone, so it has to return to its setup rotation and not keep
    // the 45 degrees.
    EXPECT_NEAR(s.FindBone("lower")->rotation, 0.0f, 1e-4f);
    EXPECT_EQ(Current(1), "");
}

TEST_F(AnimationStateTest, EventsFireOncePerPass) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.4f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "event step"), 0);
    state.Update(1.2f);  // passes 0.5 and 1.5
    // One Update covers the end of a pass and the start of the next, from 0.4 s to 1.6 s, and must
    // miss neither event nor repeat one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "event step"), 2);
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsFromCallbacks) {
    // The way a one-shot hands back to idle: from its own completion.
    TrackEntry* wave = state.SetAnimation(0, "wave", false);
    // Replaces the entry while Update is still handling it. The order checked below shows that
    // "wave" still ends once, before "idle" starts.
    wave->onComplete += [this](TrackEntry&) { state.SetAnimation(0, "idle", true); };
    state.Update(0.6f);
    EXPECT_EQ(Current(), "idle");
    EXPECT_EQ(calls, (Calls{"start wave", "complete wave", "end wave", "start idle"}));
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackChangesNothing) {
    state.SetAnimation(0, "idle", true);
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    // Tracks run from 0 to MAX_TRACKS - 1, so this is the first index above the range.
    EXPECT_EQ(state.SetAnimation(AnimationState::MAX_TRACKS, "idle", true), nullptr);
    EXPECT_EQ(Current(), "idle");
    // Each bad call returns null and logs one message: two for the unknown name and two for the
    // bad tracks.
    EXPECT_EQ(log.CountContaining("no animation 'dance'"), 2);
    EXPECT_EQ(log.CountContaining("no track"), 2);
}

TEST_F(AnimationStateTest, CrossfadeBlendsFromTheOldPoseToTheNewOne) {
    Skeleton s(data);
    // The fade length belongs to this pair in this direction, from "danger" to "idle".
    state.SetMix("danger", "idle", 0.2f);
    state.SetAnimation(0, "danger", true);  // lower +45, upper at setup
    state.Update(0.1f);
    state.SetAnimation(0, "idle", true);  // upper from 0, lower untouched
    state.Update(0.1f);                   // half way through the fade
    state.Apply(s);
    // "idle" does not key this bone, so it fades from 45 towards its setup rotation of 0 and is at
    // half of 45 now.
    EXPECT_NEAR(s.FindBone("lower")->rotation, 22.5f, 1e-3f);
    float upper = s.FindBone("upper")->rotation;  // idle at 0.1 s: 90 - 9 = 81, half mixed from 90
    EXPECT_NEAR(upper, 85.5f, 1e-3f);
    state.Update(0.2f);
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("lower")->rotation, 0.0f, 1e-4f);
    // Once 0.3 s have passed the 0.2 s fade is over, and the old entry must be let go.
    EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST(SkeletonAnimationTest, AdvancesWithTheFrameOnlyWhileActive) {
    Runtime rt;
    GameObject* go = GameObject::Create("stickman");
    auto* anim = go->AddComponent<SkeletonAnimation>();
    // Named before the data is set, and already playing right after it, without a frame in
    // between.
    anim->initialAnimation = "idle";
    anim->SetSkeletonData(animtest::LoadTestSkeleton());
    EXPECT_EQ(anim->animationName(), "idle");

    rt.Tick(0.25);
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.25f, 1e-5f);
    // A quarter of the way through "idle" the bone has turned a quarter of -90, which is -22.5
    // from its setup of 90.
    EXPECT_NEAR(anim->skeleton().FindBone("upper")->rotation, 90.0f - 22.5f, 1e-3f);

    go->SetActive(false);
    rt.Tick(0.25);
    go->SetActive(true);
    rt.Tick(0.25);
    // Three ticks of 0.25 s ran but the middle one fell while the object was inactive, so the
    // track stands at 0.5 and not 0.75.
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.5f, 1e-5f);

    // Setting the name it already plays does not restart it.
    anim->SetAnimationName("idle");
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.5f, 1e-5f);
    anim->SetAnimationName("");
    EXPECT_EQ(anim->animationName(), "");
}

}  // namespace
