// The real pieces together: the game's stickman falls into the game's water and a
// creature from the shipped templates takes it.
#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/TempDir.h"
#include "world/character/Character.h"
#include "world/character/Stickman.h"
#include "world/water/Fish.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"

namespace {

TEST(StickmanFallTest, TheStickmanFallingInIsReportedAndTakenByTheCreature) {
    // Declared first, so the folder outlives the startup data and the runtime that are set up
    // after it.
    testing_fs::TempDir data;
    engine::Log::SetEcho(false);
    using Stage = pw::StartupStage;
    // Runs the stages that the water and the stickman draw on, with a data folder of the test's
    // own and a fixed seed for repeatable runs.
    pw::GameStartup::Run(
        {.stages = Stage::Data | Stage::Random | Stage::Art | Stage::Templates, .dataDir = data.path(), .seed = 3});
    {
        // The inner scope destroys the runtime, and the objects in it, before Shutdown takes down
        // what startup provided.
        engine::Runtime rt;
        // The water's surface is at its origin, here y = -2.
        engine::GameObject* go = engine::Templates::Instantiate(pw::WaterTemplates::WATER, {0.0f, -2.0f, 0.0f});
        auto* water = go->GetComponent<pw::WaterArea>();
        // Has to be set before InitFish, which picks the creature's template from it.
        water->fishType = pw::FishManager::FishEnum::Crocodile;
        double entered = -1.0, finished = -1.0;
        water->OnTrigger = [&] { entered = engine::Time::time(); };
        water->OnAnimationFinish = [&] { finished = engine::Time::time(); };
        water->InitFish();

        // Off the end of the road: the stickman drops from 3 m above the surface.
        pw::Character* stickman = pw::Stickman::Create({4.0f, 1.0f, 0.0f});
        rt.Tick(engine::Time::fixedDeltaTime);
        // From here on gravity moves the stickman; the tick before ran with the body type that
        // Create gave it.
        stickman->rigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        while (entered < 0.0 && rt.time().time < 3.0) rt.Tick(engine::Time::fixedDeltaTime);
        // The wait above gives up at 3 s of game time, and entered then still holds -1.
        ASSERT_GE(entered, 0.0) << "the stickman's capsule reaches the water's trigger";
        EXPECT_NEAR(stickman->transform().position().y, -2.0f, 0.3f) << "reported as it reaches the surface";
        EXPECT_NE(engine::GameObject::Find("Water_Splash"), nullptr);

        pw::Fish* fish = water->fish();
        ASSERT_NE(fish, nullptr);
        EXPECT_EQ(fish->fishType, pw::FishManager::FishEnum::Crocodile);
        while (finished < 0.0 && rt.time().time < entered + 6.0) rt.Tick(engine::Time::fixedDeltaTime);
        ASSERT_GE(finished, 0.0);
        // The creature has moved to the x at which the stickman, dropped at 4, went in.
        EXPECT_NEAR(fish->transform().position().x, 4.0f, 0.05f);
        // The wait before the attack and the attack itself each end on a step, so together they
        // may be off by two.
        EXPECT_NEAR(finished - entered, pw::WaterArea::ATTACK_DELAY + fish->attackDuration(),
                    2 * engine::Time::fixedDeltaTime);
    }
    pw::GameStartup::Shutdown();
    engine::Log::SetEcho(true);
}

}  // namespace
