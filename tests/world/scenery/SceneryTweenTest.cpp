// Scenery tweens of a level's start and win: each invocation runs its one tween
// (after its delay) to the destination and stops there.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "world/scenery/TweenWhenStart.h"
#include "world/scenery/TweenWhenSuccess.h"

namespace {

using engine::Vector3;
constexpr double FRAME = 1.0 / 60.0;

// Puts a prop at (1, 1) and a destination at (5, 3) turned by 90 degrees, so a full move covers 4
// units in x and 2 in y. Tests add tween components to the prop and drive them with Invoke.
class SceneryTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        prop = engine::GameObject::Create("Prop");
        prop->transform().SetPosition({1.0f, 1.0f, 0.0f});
        destination = engine::GameObject::Create("Destination");
        destination->transform().SetPosition({5.0f, 3.0f, 0.0f});
        destination->transform().SetRotation(90.0f);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    template <class T>
    T* Tween(typename T::TweenType type) {
        // Works for the start and the success component alike. Each call adds a further component
        // to the same prop, so earlier ones stay attached and must be finished or idle before the
        // next is checked.
        auto* t = prop->AddComponent<T>();
        t->type = type;
        t->destination = destination;
        t->duration = 1.0f;
        return t;
    }

    engine::Runtime rt;
    engine::GameObject* prop = nullptr;
    engine::GameObject* destination = nullptr;
};

TEST_F(SceneryTweenTest, MoveRotateAndJumpEndOnTheDestination) {
    using Type = pw::TweenWhenStart::TweenType;
    auto* move = Tween<pw::TweenWhenStart>(Type::Move);
    move->Invoke();
    // Half of the one second duration puts x at 1 + 4 * 0.5 = 3.
    rt.Advance(0.5);
    Vector3 half = prop->transform().position();
    EXPECT_NEAR(half.x, 3.0f, 0.05f) << "linear by default";
    // Brings the total to 1.1 seconds, a little over the duration, so rounding in the frame steps
    // cannot leave the tween short of its end.
    rt.Advance(0.6);
    EXPECT_NEAR(prop->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(prop->transform().position().y, 3.0f, 1e-4f);
    // The component still holds its tween after the end, so it can be asked whether it completed.
    EXPECT_TRUE(move->tween()->IsComplete());

    // Back to the start, so that the turn can be shown to leave the position alone and the jump
    // has its full way to go.
    prop->transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* rotate = Tween<pw::TweenWhenStart>(Type::Rotate);
    rotate->Invoke();
    rt.Advance(1.1);
    EXPECT_NEAR(prop->transform().rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(prop->transform().position().x, 1.0f, 1e-4f) << "a turn does not move";

    auto* jump = Tween<pw::TweenWhenStart>(Type::Jump);
    jump->jumpPower = 2.0f;
    jump->Invoke();
    float highest = -1e9f;
    // Seventy frames of 1/60 last about 1.17 seconds, enough for the whole jump. The height is
    // sampled on each frame because the peak lies between the two ends.
    for (int i = 0; i < 70; ++i) {
        rt.Tick(FRAME);
        highest = std::max(highest, prop->transform().position().y);
    }
    // Neither end is higher than 3, so a height above 4 can only come from the arc.
    EXPECT_GT(highest, 3.0f + 1.0f) << "one arc over the way";
    EXPECT_NEAR(prop->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(prop->transform().position().y, 3.0f, 1e-4f);
}

TEST_F(SceneryTweenTest, AnInvocationRunsItsTweenOnceAndTheObjectStaysPut) {
    using Type = pw::TweenWhenSuccess::TweenType;
    auto* move = Tween<pw::TweenWhenSuccess>(Type::Move);
    move->Invoke();
    // With no delay the tween exists as soon as Invoke returns, so it can be kept here for
    // comparison.
    engine::TweenPtr first = move->tween();
    rt.Advance(1.1);
    // The destination moves only after the tween is over. A second run would pull the prop towards
    // x -4.
    destination->transform().SetPosition({-4.0f, 0.0f, 0.0f});
    rt.Advance(2.0);
    // The same pointer after two more seconds means no new tween has been started.
    EXPECT_EQ(move->tween(), first);
    EXPECT_NEAR(prop->transform().position().x, 5.0f, 1e-4f) << "no second run towards the moved destination";
}

TEST_F(SceneryTweenTest, TheDelayHoldsTheTweenBack) {
    auto* move = Tween<pw::TweenWhenStart>(pw::TweenWhenStart::TweenType::Move);
    move->delay = 0.5f;
    move->Invoke();
    // While the delay runs there is no tween yet, only the wait for one.
    EXPECT_EQ(move->tween(), nullptr);
    // 0.45 is just short of the delay, so the position must still be exactly the starting one.
    rt.Advance(0.45);
    EXPECT_EQ(prop->transform().position().x, 1.0f);
    // At 1.05 the tween has been running for about 0.55 seconds; it ends near 1.5, which the next
    // advance passes.
    rt.Advance(0.6);
    EXPECT_GT(prop->transform().position().x, 1.0f);
    rt.Advance(1.0);
    EXPECT_NEAR(prop->transform().position().x, 5.0f, 1e-4f);
}

TEST_F(SceneryTweenTest, TheEasingShapesTheWay) {
    auto* move = Tween<pw::TweenWhenStart>(pw::TweenWhenStart::TweenType::Move);
    // At half time this easing gives 1 - 0.5 * 0.5 = 0.75, so x is 1 + 4 * 0.75 = 4. A linear move
    // would be at 3, well outside the tolerance.
    move->easing = engine::Ease::OutQuad;
    move->Invoke();
    rt.Advance(0.5);
    // Out-quad has covered three quarters of the way at half time.
    EXPECT_NEAR(prop->transform().position().x, 4.0f, 0.1f);
}

TEST_F(SceneryTweenTest, OpacityFadesASpriteAndDoesNothingWithoutOne) {
    auto* bare = Tween<pw::TweenWhenStart>(pw::TweenWhenStart::TweenType::Opacity);
    bare->targetOpacity = 0.25f;
    bare->Invoke();
    // With no sprite to fade, Invoke makes no tween, and the destination that the helper set must
    // not cause a move instead.
    EXPECT_EQ(bare->tween(), nullptr);
    rt.Advance(1.1);
    EXPECT_EQ(prop->transform().position().x, 1.0f);

    auto* art = prop->AddComponent<engine::SpriteRenderer>();
    art->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    // The same component is invoked again after the sprite is added, so it has to look for the
    // sprite on each call and not remember that there was none.
    bare->Invoke();
    ASSERT_NE(bare->tween(), nullptr);
    rt.Advance(1.1);
    EXPECT_NEAR(art->color.a, 0.25f, 1e-4f);
    EXPECT_NEAR(art->color.r, 0.2f, 1e-4f) << "only the alpha changes";
}

TEST_F(SceneryTweenTest, ScaleDoesNothingAndFlipXMirrorsAtOnce) {
    prop->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto* scale = Tween<pw::TweenWhenSuccess>(pw::TweenWhenSuccess::TweenType::Scale);
    // This type is accepted but starts nothing: scale and position stay as they were, even with a
    // destination set.
    scale->Invoke();
    rt.Advance(1.1);
    EXPECT_EQ(scale->tween(), nullptr);
    EXPECT_EQ(prop->transform().localScale(), (Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_EQ(prop->transform().position(), (Vector3{1.0f, 1.0f, 0.0f}));

    auto* flip = Tween<pw::TweenWhenSuccess>(pw::TweenWhenSuccess::TweenType::FlipX);
    flip->Invoke();
    // No time passes between Invoke and this check, so the mirroring is immediate. It changes the
    // sign of x and keeps the size, 2 becoming -2.
    EXPECT_EQ(prop->transform().localScale(), (Vector3{-2.0f, 3.0f, 1.0f}));
    rt.Advance(1.1);
    EXPECT_EQ(prop->transform().localScale(), (Vector3{-2.0f, 3.0f, 1.0f}));
    // The flip works on the current scale, so a second one turns -2 back into 2.
    flip->Invoke();
    EXPECT_EQ(prop->transform().localScale(), (Vector3{2.0f, 3.0f, 1.0f}));
}

TEST_F(SceneryTweenTest, WithoutADestinationNothingMoves) {
    auto* move = Tween<pw::TweenWhenSuccess>(pw::TweenWhenSuccess::TweenType::Jump);
    move->destination.Reset();
    // The capture has to exist before Invoke, which is when the message is written.
    engine::LogCapture log;
    move->Invoke();
    rt.Advance(1.1);
    EXPECT_EQ(move->tween(), nullptr);
    EXPECT_EQ(prop->transform().position(), (Vector3{1.0f, 1.0f, 0.0f}));
    // One message for the one Invoke, although many frames have passed since.
    EXPECT_EQ(log.CountContaining("no destination"), 1);
}

}  // namespace
