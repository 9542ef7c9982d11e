// The game's own level scenes played inside the application: the level finds the
// root that came along from the start, uses its sound player, keeps its losses in
// memory until the game pauses, and hands its story to the sequencer.
#include "app/GameStartup.h"
#include "app/ShellFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/StoryController.h"
#include "level/StoryScene.h"
#include "engine/physics/Collider2D.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/PuzzleObject.h"
#include "world/pickups/Key.h"
#include "world/scenery/TimelineDirector.h"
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
    // The controller playing now (the reloaded level's; `level` went with the
    // reload) is known gone by its reference: the new one may well be built at
    // the address the old one was freed from.
    engine::Ref<pw::GameController> before(engine::FindFirstObjectOfType<pw::GameController>());
    ASSERT_TRUE(before);
    network->closeButton->Press();
    ASSERT_TRUE(RunFrames([&] {
        auto* resumed = engine::FindFirstObjectOfType<pw::GameController>();
        return resumed && !before && Saved().currentStage == 1 && resumed->currentPuzzleIndex() == 1;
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
    level->storyScene = "StoryNotShipped";  // no such scene ships with the game
    level->LevelComplete();
    EXPECT_TRUE(sequencer->hasStory);
    EXPECT_EQ(sequencer->targetStory, "StoryNotShipped");
    sequencer->WinLevel(false);
    sequencer->LoadNextLevel();
    host.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LevelComingSoon");
    sequencer->LoadNextLevel();
    host.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level2");
}

// The shipped levels name the shipped stories, and only those: Level2 the first,
// Level5 the second.
TEST_F(ShellLevelTest, TwoLevelsNameTheTwoShippedStoryScenes) {
    std::vector<std::string> named;
    for (const std::string& level : pw::LevelScene::Names()) {
        const pw::LevelFile* file = pw::LevelScene::File(level);
        ASSERT_NE(file, nullptr) << level;
        if (file->storyScene.empty()) continue;
        named.push_back(level + ">" + file->storyScene);
        EXPECT_TRUE(engine::SceneManager::Exists(file->storyScene)) << level << " names " << file->storyScene;
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Level2>Story1", "Level5>Story2"}));
    EXPECT_EQ(pw::StoryScene::Names(), (std::vector<std::string>{"Story1", "Story2"}));
}

// Level2 won: the chain's end books the win and loads Story1 (not Level3); the
// stickman there wears the saved skin; only the end of its timeline loads Level3.
TEST_F(ShellLevelTest, AStoryScenePlaysInTheSavedSkinAndItsEndLoadsTheNextLevel) {
    MakeRoot();
    host.Frame();
    User().SetCurrentLevel(1);
    pw::LevelSceneManager* sequencer = pw::LevelSceneManager::Create();
    host.Frame();
    Saved().selectedSkin = "pirate";
    sequencer->RequestStory("Story1");
    sequencer->NextLevel();
    host.Frame();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Story1");
    EXPECT_EQ(User().CurrentLevel(), 2);
    host.Frame();
    auto* story = engine::FindFirstObjectOfType<pw::StoryController>();
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->isHasMainController());
    ASSERT_TRUE(story->character);
    EXPECT_EQ(story->character->skeleton().skinName(), "pirate");
    ASSERT_TRUE(story->director);
    EXPECT_TRUE(story->director->isPlaying());
    const float length = story->director->duration();
    EXPECT_GT(length, 4.0f);
    EXPECT_LT(length, 10.0f) << "a cut scene between two levels stays short";

    host.Seconds(length - 0.5f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Story1") << "the story is not cut short";
    host.Seconds(1.0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level3");
    EXPECT_EQ(User().CurrentLevel(), 2) << "the story itself books no win";
}

// A story opened on its own plays to its end and stays there.
TEST_F(ShellLevelTest, AStoryWithoutARootPlaysAndStops) {
    ASSERT_TRUE(rt.LoadSceneNow("Story2"));
    host.Frame();
    auto* story = engine::FindFirstObjectOfType<pw::StoryController>();
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(story->isHasMainController());
    host.Seconds(10.0);
    EXPECT_TRUE(story->finished());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Story2");
}

// How many of the board's slots hold a bar.
int BarsOn(const pw::PuzzleObject& board) {
    int n = 0;
    for (const auto& block : board.blocks()) n += block && block->isOccupied && block->bar;
    return n;
}

// A second chance on the third board reloads Level1 there: the two boards behind
// the stickman show their bridges (the level's own solutions), the third is the
// player's to build, and the key taken on the second board, recorded under the
// level's own name although the intro opened it as "Scenes/Levels/Level1", is not
// offered again.
TEST_F(ShellLevelTest, ALevelResumedAtALaterBoardShowsTheBoardsBehindCrossedAndTheirKeyTaken) {
    MakeRoot();
    host.Frame();
    pw::LevelSceneManager* sequencer = pw::LevelSceneManager::Create();
    host.Frame();
    const pw::LevelFile* file = pw::LevelScene::File("Level1");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->boards.size(), 3u);

    // The intro's way in: the level under its path, its key collected by the stickman.
    ASSERT_TRUE(rt.LoadSceneNow("Scenes/Levels/Level1"));
    host.Frame();
    auto* key = engine::FindFirstObjectOfType<pw::Key>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->levelName, "Level1");
    auto* man = engine::FindFirstObjectOfType<pw::Character>();
    ASSERT_NE(man, nullptr);
    auto* body = man->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_NE(body, nullptr);
    key->OnTriggerEnter2D(*body);  // the stickman walks through it
    EXPECT_TRUE(key->collected());
    EXPECT_EQ(Saved().keysObtain, std::vector<std::string>{"Level1"});

    Saved().currentStage = 2;
    sequencer->CalculateReplay();
    sequencer->LoadNextLevel();
    host.Frames(2);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Level1");
    auto* level = engine::FindFirstObjectOfType<pw::GameController>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentPuzzleIndex(), 2);
    auto authored = [&](std::size_t board) {
        int n = 0;
        for (const auto& piece : file->boards[board].pieces) n += piece.slot.has_value();
        return n;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        int bars = authored(i);
        for (const pw::SolutionMove& move : file->solutions[i]) bars += move.isBar();
        ASSERT_TRUE(level->puzzleObjects[i]) << i;
        EXPECT_EQ(BarsOn(*level->puzzleObjects[i].Get()), bars) << "board " << i + 1;
    }
    EXPECT_EQ(BarsOn(*level->puzzleObjects[2].Get()), authored(2)) << "the board in play holds only what the author put";
    for (pw::Key* k : engine::FindObjectsOfType<pw::Key>(true))
        EXPECT_FALSE(k->gameObject().activeInHierarchy()) << "the key taken before is not offered again";
}

}  // namespace
