// The game's own level scenes played inside the application: the level finds the
// root that came along from the start, uses its sound player, keeps its losses in
// memory until the game pauses, and hands its story to the sequencer.
#include "app/GameStartup.h"
#include "app/ShellFixture.h"
#include "engine/core/Application.h"
#include "level/AudioController.h"
#include "level/GameController.h"
#include "world/character/Character.h"

namespace {

using namespace shell_tests;

class ShellLevelTest : public ShellTest {
protected:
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
