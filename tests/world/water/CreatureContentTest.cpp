// The shipped creatures and water: every template builds, every skeleton file
// reads without an error, and every attack names animations the skeleton has.
#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "world/water/Fish.h"
#include "world/water/FishManager.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"

namespace {

using pw::WaterTemplates;
using Kind = pw::FishManager::FishEnum;

// One run of the fixture covers one creature kind. The runtime is a member, so it exists before
// SetUp registers the templates and outlives TearDown.
class CreatureContentTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Registers the shipped templates. Without this stage the paths that CreaturePath returns
        // would have nothing to instantiate.
        pw::GameStartup::Run({.stages = pw::StartupStage::Templates});
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    engine::Runtime rt;
};

TEST_P(CreatureContentTest, BuildsWithItsSkeletonAndEveryAttackAnimation) {
    Kind kind = GetParam();
    // Opened before Instantiate, so errors logged while the template is built or its skeleton is
    // read land in the entries checked below.
    engine::LogCapture log;
    engine::GameObject* go = engine::Templates::Instantiate(WaterTemplates::CreaturePath(kind));
    ASSERT_NE(go, nullptr);
    for (const auto& e : log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

    auto* fish = go->GetComponent<pw::Fish>();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->fishType, kind);
    ASSERT_NE(fish->skeletonAnimation(), nullptr);
    const engine::SkeletonData& data = fish->skeletonAnimation()->data();
    EXPECT_FALSE(data.empty());
    EXPECT_EQ(go->GetComponent<engine::SkeletonRenderer>()->sortingOrder, WaterTemplates::CREATURE_SORTING_ORDER);

    ASSERT_GE(fish->attackAnimations.size(), 1u);
    for (const auto& attack : fish->attackAnimations) {
        ASSERT_FALSE(attack.attackAnimations.empty());
        // Out of the water first, back under it last.
        EXPECT_EQ(attack.attackAnimations.back(), "sink");
        float total = 0.0f;
        for (const auto& name : attack.attackAnimations) {
            const engine::Animation* a = data.FindAnimation(name);
            // Fatal rather than EXPECT, because the animation is dereferenced on the next lines.
            ASSERT_NE(a, nullptr) << name;
            EXPECT_GT(a->duration, 0.0f) << name;
            // The animations play one after another, so the length of an attack is the sum of its
            // parts. An attack of 0.8 s, 1.0 s and 0.7 s would count as 2.5 s and pass.
            total += a->duration;
        }
        // Long enough to read, short enough not to hold up the level.
        EXPECT_GE(total, 1.0f);
        EXPECT_LE(total, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreatureContentTest,
                         ::testing::Values(Kind::Shark, Kind::Crocodile, Kind::Godzilla, Kind::Piranha, Kind::Eel,
                                           Kind::Octopus),
                         [](const auto& info) { return std::string(pw::ToString(info.param)); });

TEST(WaterTemplateTest, TheWaterHasItsSurfaceTriggerCreaturesAndSplash) {
    engine::Runtime rt;
    // Registers the water templates directly, without running the startup stages the creature
    // tests go through.
    WaterTemplates::Register();
    engine::GameObject* go = engine::Templates::Instantiate(WaterTemplates::WATER);
    ASSERT_NE(go, nullptr);
    auto* water = go->GetComponent<pw::WaterArea>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->waterSplashVfx, WaterTemplates::WATER_SPLASH);
    EXPECT_TRUE(engine::Templates::Exists(water->waterSplashVfx));
    auto* manager = go->GetComponent<pw::FishManager>();
    // The six creature kinds have the values 1 to 6; Random is not among them and has no template
    // of its own to look up.
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(engine::Templates::Exists(manager->GetFishPrefab(static_cast<Kind>(k))));
    // 42 matches no enumerator. CreaturePath must still return a usable path, and falls back on
    // the piranha.
    EXPECT_STREQ(WaterTemplates::CreaturePath(static_cast<Kind>(42)), WaterTemplates::CreaturePath(Kind::Piranha));

    WaterTemplates::SetSize(*go, 30.0f, 5.0f);
    EXPECT_FLOAT_EQ(go->GetComponent<engine::WaterRenderer>()->width, 30.0f);
    auto* volume = go->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(volume->isTrigger());
    engine::Rect box = volume->bounds();
    EXPECT_NEAR(box.width, 30.0f, 1e-4);
    // The trigger starts TRIGGER_INSET below the surface at 0 but still reaches the full depth of
    // -5, so the box is shorter than the water by that inset.
    EXPECT_NEAR(box.yMax(), -WaterTemplates::TRIGGER_INSET, 1e-4);
    EXPECT_NEAR(box.yMin(), -5.0f, 1e-4);
}

}  // namespace
