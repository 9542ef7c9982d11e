// Tween timing, easing end points, sequences and killing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Checks tweens and sequences by stepping a Runtime in fixed ticks and comparing values with what
// the elapsed time should give. The fixture offers one target object and its transform, and the
// tests create tweens, advance with Frames and then read the transform, captured variables or the
// manager's active count. Most expected numbers follow from 0.1 s ticks and linear easing. The
// ease curves are checked without a Runtime, and the last test steps its own Runtime in finer
// ticks.
class TweenTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the Runtime must exist before the
    // object is created, and the object before its transform is bound.
    Runtime rt;
    GameObject* go = GameObject::Create("target");
    Transform& tr = go->transform();
    // With the default step, n counts tenths of a second: Frames(5) is 0.5 s.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::OutElastic,
                   Ease::InFlash, Ease::OutFlash}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f);
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f) << "InBack pulls back before it goes";
    EXPECT_NEAR(EaseValue(Ease::InSine, 0.5f), 1.0f - std::cos(3.14159265f / 4), 1e-5f);
    // The usual first arc is 7.5625 t², and 2.75² is 7.5625, so at t = 1 / 2.75 it gives 1.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-4f) << "first bounce touches the ground";
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.5f, 1.0f), 0.0f, 1e-5f) << "one flash back to the start midway";
}

TEST_F(TweenTest, MoveReachesItsEndAfterItsDurationAndCallsBackOnce) {
    int completes = 0;
    DOMove(tr, {2, 0, 0}, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // 0.2 s of 0.5 s is 40 % of the way to 2, hence 0.8.
    Frames(2);
    EXPECT_NEAR(tr.position().x, 0.8f, 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(tr.position().x, 2.0f);
    EXPECT_EQ(completes, 1);
    // Runs on past the end to show that the callback does not repeat and that the manager lets go
    // of the tween.
    Frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rt.System<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, DelayStartValueAndRealTime) {
    DOLocalMoveX(tr, 10, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2);
    tr.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(3);                        // 0.5 s of delay used up
    EXPECT_FLOAT_EQ(tr.localPosition().x, 4.0f);
    // Half of the 1 s move from 4 to 10 is 4 + 0.5 x 6 = 7. Had the start been read at creation,
    // the result would differ.
    Frames(5);
    EXPECT_NEAR(tr.localPosition().x, 7.0f, 1e-4f);

    float game = 0, real = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time. With the time scale at 0 it still covers
    // 0.5 s in five frames, while the one above stands still.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    bool done = false;
    auto tw = DOScale(tr, 3.0f, 1.0f);
    tw->OnComplete([&] { done = true; });
    rt.Tick(0.1);
    rt.Tick(0.1);
    // A plain Kill leaves the value where it was and skips OnComplete. Kill(true), used further
    // down, jumps to the end value first.
    tw->Kill();
    EXPECT_FALSE(done);
    float frozen = tr.localScale().x;
    Frames(3);
    EXPECT_FLOAT_EQ(tr.localScale().x, frozen);

    auto tw2 = DOLocalRotate(tr, 90, 1.0f);
    rt.Tick(0.1);
    tw2->Kill(true);
    EXPECT_FLOAT_EQ(tr.localRotation(), 90.0f);
}

TEST_F(TweenTest, KillingByTargetAndDestroyedTargets) {
    DOMoveX(tr, 5, 1.0f);
    DOScale(tr, 2.0f, 1.0f);
    GameObject* other = GameObject::Create("other");
    DOMoveX(other->transform(), 5, 1.0f);
    // The tweens were made on the Transform but are found through its GameObject. The two on go
    // are counted, and the one on the other object goes on until its target is destroyed.
    EXPECT_EQ(Tweens::KillTweensOf(go), 2);
    DestroyImmediate(other);
    Frames(2);  // must not touch the destroyed transform
    EXPECT_EQ(rt.System<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartAndYoyoAndCounterSeesEveryValue) {
    float v = 0;
    // Each loop takes 0.4 s: 0 to 1, back to 0, then to 1 again. At 0.6 s the second loop is half
    // done, so v is 0.5, and at 1.2 s the third one ends.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.4f)->SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    std::vector<int> counted;
    // Each number is reported once, the starting 0 included, and nothing more comes after 5
    // although the frames run on to 1.2 s.
    Tweens::Counter(0, 5, 0.5f, [&](int n) { counted.push_back(n); });
    Frames(6);  // 0.6 s: second loop, going back
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(v, 1.0f) << "three yoyo loops end at the end value";
    EXPECT_EQ(counted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyBegan) {
    tr.SetLocalPosition({1, 1, 0});
    DOPunchPosition(tr, {0, 1, 0}, 0.5f, 6, 0.5f);
    DOPunchScale(tr, {0.3f, 0.3f, 0}, 0.5f);
    rt.Tick(0.1);
    // Without this check a punch that never moved anything would pass too.
    EXPECT_NE(tr.localPosition().y, 1.0f);
    // Brings the time to 0.6 s, past both 0.5 s punches, so the offsets must be gone.
    Frames(5);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.0f);
    DOShakePosition(tr, 0.3f, 0.5f);
    Frames(6);
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, JumpAndPathArriveAtTheirEnds) {
    DOJump(tr, {4, 0, 0}, 2.0f, 1, 1.0f);
    Frames(5);
    EXPECT_NEAR(tr.position().y, 2.0f, 1e-4f) << "top of the single jump at half time";
    Frames(5);
    EXPECT_NEAR(tr.position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(tr.position().y, 0.0f, 1e-4f);

    // The path starts where the jump landed, at (4, 0). Seven metres in 0.7 s is 1 metre a frame,
    // so three frames reach the corner at (4, 3) and four more the end.
    DOPath(tr, {{4, 3, 0}, {8, 3, 0}}, 0.7f);  // 3 + 4 metres at constant speed
    Frames(3);
    EXPECT_NEAR(tr.position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(tr.position().y, 3.0f, 1e-3f);
    Frames(4);
    EXPECT_NEAR(tr.position().x, 8.0f, 1e-4f);
}

TEST_F(TweenTest, ASequenceStopsAnItemWhoseTargetIsDestroyed) {
    GameObject* other = GameObject::Create("other");
    auto seq = Sequence::Create();
    // The pointer is kept so that the item can still be asked for its state after its target is
    // gone.
    TweenPtr item = DOMoveX(other->transform(), 5, 1.0f);
    seq->Append(item);
    seq->Append(DOMoveX(tr, 3, 0.2f));
    bool done = false;
    seq->OnComplete([&] { done = true; });
    Frames(2);
    // At 0.2 s the 1 s item must still be running, or the destruction would not interrupt
    // anything.
    ASSERT_TRUE(item->IsActive());
    DestroyImmediate(other);
    // Total time becomes 1.7 s, enough for the full 1.0 + 0.2 s even if the stopped item keeps its
    // place in the sequence.
    Frames(15);  // must not touch the destroyed transform
    EXPECT_FALSE(item->IsActive());
    EXPECT_TRUE(done) << "the rest of the sequence plays on";
    EXPECT_FLOAT_EQ(tr.position().x, 3.0f);
}

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertAndCallbacks) {
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    auto seq = Sequence::Create();
    // OnComplete returns a reference to the tween, and shared_from_this turns it back into the
    // shared pointer that the sequence takes.
    seq->Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.2f)->OnComplete([&] { log.push_back("a"); }).shared_from_this());
    // Join starts b together with a at 0, so it ends at 0.4 s. The interval then follows the
    // longer of the two and runs to 0.6 s, where the callback sits.
    seq->Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.4f)->OnComplete([&] { log.push_back("b"); }).shared_from_this());
    seq->AppendInterval(0.2f);
    seq->AppendCallback([&] { log.push_back("callback"); });
    // Insert places c at an absolute time, 0.1 to 0.2 s, and does not lengthen the sequence.
    seq->Insert(0.1f, Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1, 0.1f)->OnComplete([&] { log.push_back("c"); }).shared_from_this());
    seq->OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq->duration(), 0.6f);

    Frames(3);  // 0.3 s
    // Both a and c end at 0.2 s, and a, added first, is logged first. At 0.3 s b is still on its
    // way.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    Frames(4);
    // The callback at the very end fires before the sequence reports its own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "callback", "sequence"}));
}

}  // namespace

namespace {

// Lengths that do not add up exactly in floats: the last item must still complete
// when the sequence does.
TEST(SequenceEndTest, EveryItemCompletesWhenTheSequenceEnds) {
    Runtime rt;
    auto seq = Sequence::Create();
    int completed = 0;
    seq->AppendInterval(0.05f);
    for (int i = 0; i < 3; ++i) {  // 0.05 + 3 x 0.1 leaves the last item 0.099999994 in
        float v = 0;
        // v is captured by value because it goes out of scope at the end of this loop pass, long
        // before the tween runs.
        auto tw = Tweens::To([v] { return v; }, [](float) {}, 1.0f, 0.1f);
        tw->OnComplete([&] { ++completed; });
        seq->Append(tw);
    }
    bool sequenceDone = false;
    seq->OnComplete([&] { sequenceDone = true; });
    // One second in small ticks, well past the sequence's 0.35 s, so an item left just short of
    // its end would show up as a missing completion.
    for (int i = 0; i < 100; ++i) rt.Tick(0.01);
    EXPECT_TRUE(sequenceDone);
    EXPECT_EQ(completed, 3);
}

}  // namespace
