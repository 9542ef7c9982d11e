// The game's own level scenes played inside the application: the level finds the
// root that came along from the start, uses its sound player, keeps its losses in
// memory until the game pauses, and hands its story to the sequencer.
#include "app/GameStartup.h"
#include "app/ShellFixture.h"
#include "engine/core/Application.h"
#include "level/AudioController.h"
#include "common/ButtonAd.h"
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "world/character/Character.h"

namespace {

using namespace shell_tests;

class ShellLevelTest : public ShellTest {
protected:
    // Frames until `done`, at most ten seconds of them.
    bool RunFrames(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) host.Frame();
        return done();
    }
    void RegisterScenes() override {
        // The game's content and scenes, as the start-up registers them.
        using Stage = pw::StartupStage;
        ASSERT_TRUE(pw::GameStartup::Run({.stages = Stage::Art | Stage::Templates | Stage::Content | Stage::Scenes,
                                          .assetsDir = AssetsDir(),
                                          .headless = true}));
    }
};

TEST_F(ShellLevelTest, TheFirstLevelRunsWithTheRootsServicesAndItsLossIsSavedOnPause) {
    pw::MainController* root = MakeRoot();
    host.Frame();
    pw::LevelSceneManager* sequencer = pw::LevelSceneManager::Create();
    host.Frame();
    sequencer->LoadNextLevel();
    host.Frame();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Level1");
    auto* level = engine::FindFirstObjectOfType<pw::GameController>();
    ASSERT_NE(level, nullptr);
    host.Frame();
    EXPECT_EQ(level->MainController.Get(), root);
    ASSERT_TRUE(level->character);
    EXPECT_EQ(level->character->audioController.Get(), root->Audio.Get());

    host.Seconds(3.0);  // past the opening cinematic
    ASSERT_TRUE(level->IsPlaying());
    level->GameOverHandle();
    EXPECT_EQ(*Saved().levelStatistic.dieCounts.Find(0), 1);
    EXPECT_EQ(Stored("SaveGameData").find("\"dieCounts\":{\"0\":1}"), std::string::npos)
        << "a loss alone does not write the record";
    engine::Application::NotifyPause(true);
    EXPECT_NE(Stored("SaveGameData").find("\"dieCounts\":{\"0\":1}"), std::string::npos);
}

// The skip after a loss, paid by an advertisement of the root's own simulated
// network: Skip waits in its loading state, the advertisement shows and is closed,
// and the level comes back at its next board.
TEST_F(ShellLevelTest, ASkipPaidByAnAdvertisementResumesTheLevelAtItsNextBoard) {
    pw::AdNetworkSettings::commandLine = "clock=frames,seed=4,latency=0.2,show=1";
    pw::MainController* root = MakeRoot(pw::DateTime(2026, 3, 10, 0, 0, 0, pw::DateTimeKind::Local), true);
    pw::AdNetworkSettings::commandLine.clear();
    host.Frame();
    auto* network = engine::FindFirstObjectOfType<pw::SimulatedAdNetwork>(true);
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(RunFrames([&] { return root->Ads()->IsInitialized(); }));
    pw::LevelSceneManager* sequencer = pw::LevelSceneManager::Create();
    host.Frame();
    sequencer->LoadNextLevel();
    host.Frame();
    host.Seconds(3.0);
    auto* level = engine::FindFirstObjectOfType<pw::GameController>();
    ASSERT_TRUE(level && level->IsPlaying());
    level->GameOverHandle();
    // The lost first board loads the level again, now offering Skip.
    ASSERT_TRUE(RunFrames([&] {
        auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
        return base && base->buttonSkip && base->buttonSkip->gameObject().activeInHierarchy();
    }));
    engine::Ref<engine::Button> skip = engine::FindFirstObjectOfType<pw::LevelBase>()->buttonSkip;
    host.Seconds(1.0);
    skip->Press();
    EXPECT_TRUE(pw::ButtonAd::On(skip.Get())->isLoading()) << "Skip waits for the advertisement to load";
    ASSERT_TRUE(RunFrames([&] { return network->isShowing(); }));
    ASSERT_TRUE(RunFrames([&] { return network->secondsLeft() <= 0.0f; }));
    EXPECT_EQ(Saved().currentStage, 0) << "nothing is skipped before the reward";
    network->closeButton->Press();
    ASSERT_TRUE(RunFrames([&] {
        auto* resumed = engine::FindFirstObjectOfType<pw::GameController>();
        return resumed && resumed != level && Saved().currentStage == 1 && resumed->currentPuzzleIndex() == 1;
    }));
}

TEST_F(ShellLevelTest, ACompletedLevelsStoryIsAskedForAndAMissingOneLeadsToComingSoon) {
    MakeRoot();
    host.Frame();
    pw::LevelSceneManager* sequencer = pw::LevelSceneManager::Create();
    host.Frame();
    sequencer->LoadNextLevel();
    host.Frame();
    auto* level = engine::FindFirstObjectOfType<pw::GameController>();
    ASSERT_NE(level, nullptr);
    host.Frame();
    level->storyScene = "Story1";  // no such scene ships with the game
    level->LevelComplete();
    EXPECT_TRUE(sequencer->hasStory);
    EXPECT_EQ(sequencer->targetStory, "Story1");
    sequencer->WinLevel(false);
    sequencer->LoadNextLevel();
    host.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelComingSoon");
    sequencer->LoadNextLevel();
    host.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level2");
}

}  // namespace
