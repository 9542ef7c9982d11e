/*
 * Tests the water from the entry of a body to the end of the creature's attack. A tagged body
 * touching the trigger makes WaterArea call OnTrigger, place a splash and, ATTACK_DELAY later,
 * move its Fish to the entry point and start an attack; when that ends, OnAnimationFinish runs.
 * The fixture builds this from test templates and records the times of both callbacks in triggers
 * and finishes. InitFish has to come before a body enters, or there is no creature to send.
 */
#include "world/water/WaterArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "WaterTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/water/Fish.h"
#include "world/water/FishManager.h"
#include "support/CaseNames.h"

namespace {

using namespace water_test;
using Kind = pw::FishManager::FishEnum;

// Step of game time in seconds; timing checks allow a few of these as tolerance.
constexpr double FRAME = 0.01;

// A 20 x 4 water whose surface is at y = 0, with one test creature per kind
// (every attack "rise", "bite", "dive": 1.2 s) and a splash that marks where it was made.
class WaterAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Fixes the random choices, such as the kind and the splash sound, so that a run can be
        // repeated.
        engine::Random::Seed(5);
        const char* names[] = {"Shark", "Crocodile", "Godzilla", "Piranha", "Eel", "Octopus"};
        for (int k = 1; k <= 6; ++k) {
            // Kinds count from 1 and the array from 0, hence k - 1: kind 1 is registered as
            // Test/Water/Shark.
            RegisterTestCreature(std::string("Test/Water/") + names[k - 1], static_cast<Kind>(k),
                                 {{{"rise", "bite", "dive"}}});
        }
        // An empty builder is enough. The tests look the object up by the name Splash, the last
        // part of its path.
        engine::Templates::Register("Test/Water/Splash", [](engine::GameObject&) {});

        engine::GameObject* go = engine::GameObject::Create("Water");
        auto* volume = go->AddComponent<engine::BoxCollider2D>();
        // With a height of 4 and the centre moved down by 2, the box reaches from y = 0 down to
        // -4, and from x = -10 to 10.
        volume->SetSize({20.0f, 4.0f});
        volume->SetOffset({0.0f, -2.0f});
        auto* fish = go->AddComponent<pw::FishManager>();
        fish->SharkPrefab = "Test/Water/Shark";
        fish->CrocodilePrefab = "Test/Water/Crocodile";
        fish->GodzillaPrefab = "Test/Water/Godzilla";
        fish->PiranhaPrefab = "Test/Water/Piranha";
        fish->EelPrefab = "Test/Water/Eel";
        fish->OctopusPrefab = "Test/Water/Octopus";
        water = go->AddComponent<pw::WaterArea>();
        water->waterSplashVfx = "Test/Water/Splash";
        water->fishType = Kind::Shark;
        // Stores the game time rather than a mere count, so that tests can check both how often
        // and when the callback ran.
        water->OnTrigger = [this] { triggers.push_back(engine::Time::time()); };
        water->OnAnimationFinish = [this] { finishes.push_back(engine::Time::time()); };
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // A body tagged `tag` that appears inside the water at `at` and stays there.
    engine::GameObject* Enter(const std::string& tag, engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Faller");
        go->SetTag(tag);
        go->transform().SetPosition({at.x, at.y, 0.0f});
        // Without gravity the body stays where it was put, so the entry point is exactly known and
        // it never leaves the water again.
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return go;
    }

    // Creates the creature and runs the frame on which it hides itself. The result is null when
    // its template could not be made.
    pw::Fish* InitFish() {
        water->InitFish();
        rt.Tick(FRAME);  // the creature's first frame
        return water->fish();
    }

    // Runs frames until `seconds` of game time have passed since the entry.
    void RunUntil(double seconds) {
        while (rt.time().time < (triggers.empty() ? 0.0 : triggers.front()) + seconds) rt.Tick(FRAME);
    }

    engine::Runtime rt;
    // Owned by its game object, which lives in the runtime above.
    pw::WaterArea* water = nullptr;
    std::vector<double> triggers;
    std::vector<double> finishes;
};

class WaterTagTest : public WaterAreaTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// The stickman and the bars are reported in the physics step they touch the
// water; anything else falls in unnoticed: no report, no splash, no creature.
TEST_P(WaterTagTest, ReportsTheStickmanAndBarsAtOnceAndIgnoresTheRest) {
    auto [tag, reported] = GetParam();
    pw::Fish* fish = InitFish();
    engine::LogCapture log;
    Enter(tag, {2.0f, -1.0f});
    // A single tick of 0.02 s, twice the usual FRAME, has to be enough for the entry to be
    // reported.
    rt.Tick(0.02);
    EXPECT_EQ(triggers.size(), reported ? 1u : 0u);
    EXPECT_EQ(log.Count("Bar or character collision with water"), reported ? 1 : 0);
    EXPECT_EQ(engine::GameObject::Find("Splash") != nullptr, reported);
    // Longer than the 0.5 s delay plus the 1.2 s attack, so a finish that is due has come, and a
    // second report would have shown up.
    rt.Advance(3.0, FRAME);
    // The creature was hidden by InitFish, so it is active here only if an attack has started.
    EXPECT_EQ(fish->gameObject().activeSelf(), reported);
    EXPECT_EQ(finishes.size(), reported ? 1u : 0u);
    EXPECT_EQ(triggers.size(), reported ? 1u : 0u) << "one report per entry, however long it stays";
}

// The lower-case "player" shows that tags are compared with their case.
INSTANTIATE_TEST_SUITE_P(Tags, WaterTagTest,
                         ::testing::Values(std::pair{"Player", true}, std::pair{"Bar", true},
                                           std::pair{"Untagged", false}, std::pair{"player", false},
                                           std::pair{"Joint", false}),
                         [](const auto& info) { return case_names::Named(info.param.first); });

TEST_F(WaterAreaTest, TheAttackComesHalfASecondLaterWhereTheObjectWentIn) {
    pw::Fish* fish = InitFish();
    // Parks the creature away from the entry point, so that its later move to x = 3.5 can be seen.
    water->SetFishPosition(-5.0f, 0.0f);
    Enter("Player", {3.5f, -0.75f});
    rt.Tick(0.02);
    ASSERT_EQ(triggers.size(), 1u);

    // RunUntil counts from the first trigger, so this stops just short of the delay and the next
    // call just past it.
    RunUntil(pw::WaterArea::ATTACK_DELAY - 0.02);
    EXPECT_FALSE(fish->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fish->transform().position().x, -5.0f) << "still under the board";

    RunUntil(pw::WaterArea::ATTACK_DELAY + FRAME);
    EXPECT_TRUE(fish->gameObject().activeSelf());
    engine::Vector3 at = fish->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.5f);
    EXPECT_FLOAT_EQ(at.y, -0.75f);
    EXPECT_FLOAT_EQ(at.z, pw::WaterArea::FISH_Z);
    ASSERT_NE(fish->skeletonAnimation()->state().GetCurrent(0), nullptr);
    EXPECT_EQ(fish->skeletonAnimation()->state().GetCurrent(0)->animationName(), "rise");
}

// OnTrigger at the entry, OnAnimationFinish once the delay and the whole attack
// (rise + bite + dive) have passed.
TEST_F(WaterAreaTest, ReportsTheEndOfTheAttackAfterItsSummedDurations) {
    InitFish();
    Enter("Bar", {0.0f, -1.0f});
    rt.Tick(0.02);
    // Leaves ample time: the whole course takes 0.5 + 1.2 = 1.7 s.
    RunUntil(4.0);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    double took = finishes[0] - triggers[0];
    double expected = pw::WaterArea::ATTACK_DELAY + RISE + BITE + DIVE;
    EXPECT_GE(took, expected - 1e-4);
    // Two frames of slack: the delay and the attack each end on the first frame at or past their
    // time, and the two errors can add up.
    EXPECT_LE(took, expected + 2 * FRAME + 1e-4);
}

TEST_F(WaterAreaTest, TwoBarsFallingInTurnStartTwoAttacks) {
    pw::Fish* fish = InitFish();
    Enter("Bar", {-4.0f, -1.0f});
    rt.Tick(0.02);
    // The second bar enters about 0.32 s after the first, while the first attack is still waiting
    // out its 0.5 s. Both are then pending, and the second begins at about 0.82 s, in the middle
    // of the first one's 1.2 s.
    rt.Advance(0.3, FRAME);
    Enter("Bar", {6.0f, -1.5f});
    rt.Tick(0.02);
    ASSERT_EQ(triggers.size(), 2u);

    // The second attack moves the creature to the second entry point.
    while (rt.time().time < triggers[1] + pw::WaterArea::ATTACK_DELAY + FRAME) rt.Tick(FRAME);
    EXPECT_FLOAT_EQ(fish->transform().position().x, 6.0f);

    rt.Advance(3.0, FRAME);
    ASSERT_EQ(finishes.size(), 2u);
    double attack = pw::WaterArea::ATTACK_DELAY + RISE + BITE + DIVE;
    // Each entry keeps its own clock. The first attack still ends 1.7 s after its own trigger,
    // although the creature was sent elsewhere meanwhile.
    EXPECT_NEAR(finishes[0] - triggers[0], attack, 2 * FRAME);
    EXPECT_NEAR(finishes[1] - triggers[1], attack, 2 * FRAME);
}

TEST_F(WaterAreaTest, TheCreatureIsMadeOnceAsAChildOfTheWaterAndHiddenOnItsFirstFrame) {
    pw::Fish* fish = InitFish();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->fishType, Kind::Shark);
    EXPECT_EQ(fish->transform().parent(), &water->transform());
    EXPECT_FALSE(fish->gameObject().activeSelf());
    // Changing the kind once the creature exists has no effect: a second InitFish keeps the shark
    // and adds no other child.
    water->fishType = Kind::Eel;
    water->InitFish();
    rt.Tick(FRAME);
    EXPECT_EQ(water->fish(), fish);
    // Passing true includes inactive objects, which matters because the creature is hidden at this
    // point.
    EXPECT_EQ(water->gameObject().GetComponentsInChildren<pw::Fish>(true).size(), 1u);
}

// The first value is the raw number put into fishType, the second the kind expected to appear.
// Numbers outside the enum, such as 42 and -3, end up as the piranha.
class WaterKindTest : public WaterAreaTest, public ::testing::WithParamInterface<std::pair<int, Kind>> {};

TEST_P(WaterKindTest, TheLevelsKindChoosesTheCreature) {
    // Replaces the Shark from SetUp, and must come before InitFish makes the creature.
    water->fishType = static_cast<Kind>(GetParam().first);
    pw::Fish* fish = InitFish();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->fishType, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaterKindTest,
                         ::testing::Values(std::pair{1, Kind::Shark}, std::pair{3, Kind::Godzilla},
                                           std::pair{4, Kind::Piranha}, std::pair{6, Kind::Octopus},
                                           std::pair{42, Kind::Piranha}, std::pair{-3, Kind::Piranha}),
                         [](const auto& info) { return case_names::Of("type", info.param.first); });

TEST_F(WaterAreaTest, ARandomKindIsDrawnAmongTheSix) {
    water->fishType = Kind::Random;
    pw::Fish* fish = InitFish();
    ASSERT_NE(fish, nullptr);
    // The Fish carries the kind of the template it was built from, so Random here would mean that
    // no concrete creature had been chosen.
    EXPECT_NE(fish->fishType, Kind::Random);
}

TEST_F(WaterAreaTest, SetFishPositionPutsTheCreatureBehindTheSurfaceAtZMinusThree) {
    pw::Fish* fish = InitFish();
    // The creature is a child of the water, so moving the water tells world from local
    // coordinates. Were 7.5 taken as local, the creature would end up at x = 8.5, and its z of -3
    // at 1.
    water->transform().SetPosition({1.0f, -2.0f, 4.0f});
    water->SetFishPosition(7.5f, -2.0f);
    engine::Vector3 at = fish->transform().position();
    EXPECT_FLOAT_EQ(at.x, 7.5f);
    EXPECT_FLOAT_EQ(at.y, -2.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
}

TEST_F(WaterAreaTest, TheSplashIsMadeWhereTheObjectWentIn) {
    InitFish();
    Enter("Player", {-2.5f, -0.5f});
    rt.Tick(0.02);
    engine::GameObject* splash = engine::GameObject::Find("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->transform().position().x, -2.5f);
    EXPECT_FLOAT_EQ(splash->transform().position().y, -0.5f);
    EXPECT_FLOAT_EQ(splash->transform().rotation(), 0.0f);
}

TEST_F(WaterAreaTest, WithASoundPlayerOneOfTheSixSplashSoundsPlaysOnce) {
    InitFish();
    auto* sound = engine::GameObject::Create("Audio")->AddComponent<RecordingSoundPlayer>();
    // Both fields are needed for sound: the player itself and the flag saying that there is one.
    water->audioController = sound;
    water->hasAudioController = true;
    for (int i = 0; i < 24; ++i) {
        // The entries run from x = -9 to -9 + 23 * 0.75 = 8.25, all inside the water. Boxes 0.5
        // wide at steps of 0.75 leave gaps of 0.25, so the bodies, which stay in the water, do not
        // touch.
        Enter("Bar", {-9.0f + static_cast<float>(i) * 0.75f, -1.0f});
        rt.Tick(0.02);
    }
    ASSERT_EQ(sound->oneShots.size(), 24u);
    std::set<std::string> names;
    for (const auto& [name, volume] : sound->oneShots) {
        EXPECT_FLOAT_EQ(volume, 1.0f);
        names.insert(name);
    }
    std::set<std::string> expected{"Bridge_Sound/Fall Into Water 1", "Bridge_Sound/Fall Into Water 2",
                                   "Bridge_Sound/Fall Into Water 3", "Bridge_Sound/Fall Into Water 4",
                                   "Bridge_Sound/Fall Into Water 5", "Bridge_Sound/Fall Into Water 6"};
    // A subset check: each name played must be one of the six. std::includes needs sorted ranges,
    // which std::set provides.
    EXPECT_TRUE(std::includes(expected.begin(), expected.end(), names.begin(), names.end()));
    EXPECT_GE(names.size(), 4u) << "drawn at random, not always the same one";
}

TEST_F(WaterAreaTest, WithoutASoundPlayerTheWaterIsSilent) {
    InitFish();
    auto* sound = engine::GameObject::Create("Audio")->AddComponent<RecordingSoundPlayer>();
    water->audioController = sound;
    // The flag decides, not the pointer: a player is set here, yet nothing may be played on it.
    water->hasAudioController = false;  // not handed in by the level
    Enter("Player", {0.0f, -1.0f});
    rt.Tick(0.02);
    EXPECT_EQ(triggers.size(), 1u);
    EXPECT_TRUE(sound->oneShots.empty());
}

TEST_F(WaterAreaTest, AReplacedCallbackIsTheOnlyOneCalled) {
    InitFish();
    int first = 0, second = 0;
    // The callback is a single slot, so the second assignment drops this one, as it also drops the
    // recorder from SetUp.
    water->OnTrigger = [&] { ++first; };
    water->OnTrigger = [&] { ++second; };
    Enter("Player", {0.0f, -1.0f});
    rt.Tick(0.02);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A water whose creature could not be made still ends the lost board.
TEST_F(WaterAreaTest, WithoutACreatureTheEndIsReportedWhenTheAttackWouldStart) {
    // The fixture's kind is Shark, so this is the path InitFish will try; no template is
    // registered under it.
    water->gameObject().GetComponent<pw::FishManager>()->SharkPrefab = "Test/Water/Missing";
    water->InitFish();
    rt.Tick(FRAME);
    EXPECT_EQ(water->fish(), nullptr);
    Enter("Player", {0.0f, -1.0f});
    rt.Tick(0.02);
    RunUntil(pw::WaterArea::ATTACK_DELAY + 2 * FRAME);
    ASSERT_EQ(finishes.size(), 1u);
    // With no attack to wait for, the end follows the delay alone, about 0.5 s after the entry
    // instead of 1.7 s.
    EXPECT_NEAR(finishes[0] - triggers[0], pw::WaterArea::ATTACK_DELAY, 2 * FRAME);
}

TEST_F(WaterAreaTest, ASolidColliderOnTheWaterBecomesItsTriggerVolume) {
    // SetUp adds the box without making it a trigger, so this state comes from the WaterArea added
    // after it.
    EXPECT_TRUE(water->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger());
}

}  // namespace
