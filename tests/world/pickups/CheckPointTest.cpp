/*
 * Puts tagged bodies on a goal built by PickupTemplates::BuildCheckPoint, steps the physics and
 * checks what the goal does: its event, its log line, its animator trigger, its visibility and the
 * item it hands to the stickman. Goal() builds the goal inactive, sets its fields, wakes it and
 * subscribes a counter, so a test reads wins after Step(). Tests that need a goal without a
 * subscriber build it themselves. The goal has to exist first, then the body that touches it, then
 * the physics step that brings the two together.
 */
#include "world/pickups/CheckPoint.h"

#include "PickupTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "world/character/Stickman.h"
#include "support/CaseNames.h"

namespace {

using namespace pickup_test;

class CheckPointTest : public PickupTest {
protected:
    // A goal at the origin, its fields set before it wakes.
    pw::CheckPoint* Goal(bool hasAnimation = true, bool hasSprite = true, bool attach = false,
                         const std::string& item = "flag") {
        engine::GameObject* go = engine::GameObject::Create("Goal");
        // Activation is where hasAnimation and hasSprite take effect: tests read the idle effect,
        // the renderer and the animator straight after this helper, with no step between.
        go->SetActive(false);
        pw::CheckPoint* goal = pw::PickupTemplates::BuildCheckPoint(*go, item, attach);
        goal->hasAnimation = hasAnimation;
        goal->hasSprite = hasSprite;
        go->SetActive(true);
        // Every goal made here adds to the same wins, so a test with two goals would read their
        // sum.
        goal->OnCollisionWithCharacter += [this] { ++wins; };
        return goal;
    }

    int wins = 0;
};

// The board's win hangs on this: the stickman reaching the goal raises the event
// once, and the goal, its animation on, disappears with its idle effect.
TEST_F(CheckPointTest, TheStickmanTouchingTheGoalRaisesItsEventOnceAndTheGoalGoes) {
    pw::CheckPoint* goal = Goal();
    engine::GameObject* idle = goal->idleEffect();
    // The pointer is used again once the goal has gone, so a missing effect has to stop the test
    // here.
    ASSERT_NE(idle, nullptr);
    engine::LogCapture log;
    // The body is 0.4 wide, so at x = 0.2 it spans 0 to 0.4 and reaches the goal from one side.
    Body("Player", {0.2f, 0.0f});
    Step();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(log.Count("Player collider with win area"), 1);
    EXPECT_FALSE(goal->gameObject().activeSelf());
    // The effect is a child of the goal and goes with its parent, which activeSelf() on the effect
    // alone would not show.
    EXPECT_FALSE(idle->activeInHierarchy());
    EXPECT_TRUE(goal->animator()->IsTriggerSet(pw::CheckPoint::GET));
    // The body still stands on the spot, so ten more steps would raise the event again if the goal
    // were still listening.
    Step(10);
    EXPECT_EQ(wins, 1);
}

class CheckPointTagTest : public CheckPointTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CheckPointTagTest, AnythingButTheStickmanIsIgnored) {
    pw::CheckPoint* goal = Goal();
    engine::LogCapture log;
    // The body stands right on the goal, so the tag alone decides that nothing happens.
    Body(GetParam(), {0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(log.Count("Player collider with win area"), 0);
    EXPECT_TRUE(goal->gameObject().activeSelf());
}

// The lower-case "player" checks that the tag is compared with its case.
INSTANTIATE_TEST_SUITE_P(Tags, CheckPointTagTest, ::testing::Values("Bar", "Untagged", "player", "Joint"),
                         case_names::ByValue{});

// A goal that stays raises its event for every new contact, not for every step
// of one contact.
TEST_F(CheckPointTest, AGoalWithoutAnimationRaisesOncePerContactAndStaysVisible) {
    pw::CheckPoint* goal = Goal(false);
    EXPECT_FALSE(goal->animator()->enabled());
    engine::GameObject* player = Body("Player", {0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(wins, 1);
    // At x = 6 the contact ends, and the return to 0.1 begins a second one, so wins goes from 1 to
    // 2.
    player->transform().SetPosition({6.0f, 0.0f, 0.0f});
    Step(2);
    player->transform().SetPosition({0.1f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(wins, 2);
    EXPECT_TRUE(goal->gameObject().activeSelf());
    EXPECT_TRUE(goal->gameObject().GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(goal->animator()->IsTriggerSet(pw::CheckPoint::GET));
}

TEST_F(CheckPointTest, WithoutASubscriberTheGoalStaysAndNothingElseHappens) {
    engine::GameObject* go = engine::GameObject::Create("Goal");
    // Built directly, because Goal() would add a subscriber.
    pw::CheckPoint* goal = pw::PickupTemplates::BuildCheckPoint(*go);
    engine::LogCapture log;
    Body("Player", {0.0f, 0.0f});
    Step(2);
    // The touch is logged with or without a subscriber, while the trigger and the disappearing
    // depend on one.
    EXPECT_EQ(log.Count("Player collider with win area"), 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(goal->animator()->IsTriggerSet(pw::CheckPoint::GET));
}

TEST_F(CheckPointTest, TheIdleEffectShowsOnlyWithTheSprite) {
    pw::CheckPoint* shown = Goal(true, true);
    ASSERT_NE(shown->idleEffect(), nullptr);
    EXPECT_EQ(shown->idleEffect()->transform().parent(), &shown->transform());
    EXPECT_EQ(shown->idleEffect()->name(), "Item_Idle");
    EXPECT_TRUE(shown->gameObject().GetComponent<engine::SpriteRenderer>()->enabled());

    pw::CheckPoint* bare = Goal(true, false);
    EXPECT_EQ(bare->idleEffect(), nullptr);
    EXPECT_EQ(bare->transform().childCount(), 0);
    EXPECT_FALSE(bare->gameObject().GetComponent<engine::SpriteRenderer>()->enabled());
}

// The stickman takes the goal's item into its hand slot, subscriber or not; it
// shows at the handle's next attachment refresh.
TEST_F(CheckPointTest, TheStickmanTakesTheGoalsItem) {
    for (bool subscribed : {true, false}) {
        SCOPED_TRACE(subscribed ? "with a subscriber" : "without a subscriber");
        engine::GameObject* go = engine::GameObject::Create("Goal");
        go->SetActive(false);
        // Both passes share one scene, so the second goal and its stickman stand 10 m away from
        // the first pair.
        go->transform().SetPosition({subscribed ? 0.0f : 10.0f, 0.6f, 0.0f});
        pw::CheckPoint* goal = pw::PickupTemplates::BuildCheckPoint(*go, "trophy", true);
        go->SetActive(true);
        if (subscribed) goal->OnCollisionWithCharacter += [this] { ++wins; };

        pw::Character* stickman = pw::Stickman::Create({subscribed ? 0.0f : 10.0f, 0.0f, 0.0f});
        Step();
        stickman->rigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // Without gravity the dynamic stickman stays at the goal instead of falling during the two
        // steps.
        stickman->rigidBody->SetGravityScale(0.0f);
        Step(2);
        const auto& held = stickman->animationHandle->attachments;
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0], (pw::ItemAttachment{"f_tool", "trophy"}));
        EXPECT_EQ(go->activeSelf(), !subscribed);
    }
    // Both stickmen took the item, but only the first pass had a subscriber to count.
    EXPECT_EQ(wins, 1);
}

TEST_F(CheckPointTest, GoalItemsHaveTheirPictures) {
    EXPECT_STREQ(pw::PickupTemplates::ItemSprite("trophy"), pw::PickupTemplates::TROPHY_SPRITE);
    EXPECT_STREQ(pw::PickupTemplates::ItemSprite("gem"), "Shapes/Gem");
    // A name without a picture of its own falls back to the flag.
    EXPECT_STREQ(pw::PickupTemplates::ItemSprite("unknown"), pw::PickupTemplates::FLAG_SPRITE);
    engine::GameObject* go = engine::Templates::Instantiate(pw::PickupTemplates::GOAL);
    ASSERT_NE(go, nullptr);
    auto* goal = go->GetComponent<pw::CheckPoint>();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->attachmentSlot, "f_tool");
    EXPECT_EQ(goal->attachmentName, "flag");
    EXPECT_FALSE(goal->attachWithCharacter);
    EXPECT_NE(go->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
}

}  // namespace
