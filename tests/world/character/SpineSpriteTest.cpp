// Decorative skeletons of a level: the start animation, the queue of result
// animations when the level is won, and the random starting animation.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "world/character/RandomSpineAnimation.h"
#include "world/character/SpineSprite.h"

namespace {

// Drives SpineSprite and RandomSpineAnimation on a skeleton with one bone and four named
// animations, and judges them by the animation playing on track 0. A SpineSprite test builds its
// object with Decoration(), calls the component, moves time on with Seconds() and reads the name
// with Current(). Decoration() has to come first, because it also fills the skeleton pointer that
// Current() reads. All four animations last 0.5 s, and the waits in the tests are chosen against
// that length.
std::shared_ptr<const engine::SkeletonData> Figure() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone({"root"});
    for (const char* name : {"sleep", "wake", "jump", "dance"}) {
        engine::Animation a;
        a.name = name;
        a.duration = 0.5f;
        data->AddAnimation(std::move(a));
    }
    return data;
}

class SpineSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }

    // A decoration whose skeleton sits on a child, as level art has it.
    pw::SpineSprite* Decoration() {
        // The component on the root is handed no reference to the skeleton on the child, so it has
        // to find it by itself. The skeleton has its data and "sleep" before SpineSprite is added.
        engine::Runtime::BuildScope scope;
        engine::GameObject* root = engine::GameObject::Create("Decoration");
        engine::GameObject* art = engine::GameObject::Create("Art", &root->transform());
        skeleton = art->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(Figure());
        skeleton->SetAnimationName("sleep");
        return root->AddComponent<pw::SpineSprite>();
    }
    std::string Current() const {
        auto* e = skeleton->state().GetCurrent(0);
        // An empty track gives an empty name, so a comparison fails with a readable message
        // instead of reading through null.
        return e ? e->animationName() : std::string();
    }
    void Seconds(float s) { rt.Advance(s, 0.02); }

    // googletest makes a new fixture for each test, so no test inherits the runtime of another.
    engine::Runtime rt;
    engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SpineSpriteTest, StartSetsTheStartAnimationUnlessEmpty) {
    pw::SpineSprite* s = Decoration();
    s->AnimationStart();
    EXPECT_EQ(Current(), "sleep");
    s->animationStart = "wake";
    s->AnimationStart();
    EXPECT_EQ(Current(), "wake");
}

TEST_F(SpineSpriteTest, AnEmptyResultListSwitchesTheComponentOffAndLeavesTheAnimation) {
    pw::SpineSprite* s = Decoration();
    s->AnimationResult();
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(Current(), "sleep");
}

TEST_F(SpineSpriteTest, ASingleResultLoops) {
    pw::SpineSprite* s = Decoration();
    s->animationResults = {"dance"};
    s->AnimationResult();
    Seconds(0.02f);
    EXPECT_EQ(Current(), "dance");
    EXPECT_TRUE(skeleton->state().GetCurrent(0)->loop);
    Seconds(2.0f);
    EXPECT_EQ(Current(), "dance");
}

TEST_F(SpineSpriteTest, ResultsPlayInOrderEachOnceAndTheLastLoops) {
    pw::SpineSprite* s = Decoration();
    s->animationResults = {"wake", "jump", "dance"};
    s->AnimationResult();
    // Runs 0.04 s past the start so that the later checks land just after a switch: at 0.54 s
    // "wake" (0.5 s) is over, at 1.04 s "jump" is too.
    Seconds(0.04f);
    EXPECT_EQ(Current(), "wake");
    EXPECT_FALSE(skeleton->state().GetCurrent(0)->loop);
    Seconds(0.5f);
    EXPECT_EQ(Current(), "jump");
    Seconds(0.5f);
    EXPECT_EQ(Current(), "dance");
    EXPECT_TRUE(skeleton->state().GetCurrent(0)->loop);
    // Six lengths of "dance": with nothing left in the queue it must still be the current one.
    Seconds(3.0f);
    EXPECT_EQ(Current(), "dance");
}

TEST_F(SpineSpriteTest, ADelayedResultWaitsItsDelay) {
    pw::SpineSprite* s = Decoration();
    s->animationResults = {"jump"};
    s->isDelay = true;
    s->delay = 0.6f;
    s->AnimationResult();
    // 0.5 s is short of the 0.6 s delay, so "sleep" still plays; the next wait reaches 0.7 s and
    // is past it.
    Seconds(0.5f);
    EXPECT_EQ(Current(), "sleep");
    Seconds(0.2f);
    EXPECT_EQ(Current(), "jump");
}

TEST_F(SpineSpriteTest, RandomAnimationStartsOnOneOfTheSkeletonsAnimations) {
    std::set<std::string> seen;
    // With even picks among four names, one given name would be missed 24 times with a chance of
    // about 0.001. The seeds are fixed, so the outcome does not vary between runs.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        engine::Random::Seed(seed);
        engine::GameObject* go;
        {
            // The inner block closes the build scope before the tick, while go stays usable after
            // it.
            engine::Runtime::BuildScope scope;
            go = engine::GameObject::Create("Fish");
            skeleton = go->AddComponent<engine::SkeletonAnimation>();
            skeleton->SetSkeletonData(Figure());
            go->AddComponent<pw::RandomSpineAnimation>();
        }
        rt.Tick(0.02);
        std::string name = Current();
        EXPECT_NE(skeleton->data().FindAnimation(name), nullptr) << name;
        seen.insert(name);
        // The name was copied before this point; skeleton points into the destroyed object until
        // the next round sets it again.
        engine::DestroyImmediate(go);
    }
    // Must follow the number of animations in Figure().
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
