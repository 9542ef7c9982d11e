// A level scene's flow: where it resumes, opening play, Go without a road, the
// Skip button after losses, and a loss reported twice.
#include "level/LevelTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "level/LevelBase.h"
#include "puzzle/Construction.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tutorial/TutorialHand.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "common/ISoundPlayer.h"
#include "world/pickups/CheckPoint.h"
#include "common/IAdController.h"
#include "common/ILevelSequencer.h"
#include "common/NullAnalyticController.h"
#include "common/IRootController.h"
#include "world/pickups/Key.h"
#include "world/pickups/StartPosition.h"
#include "world/scenery/CameraController.h"
#include "world/scenery/CutSceneFinish.h"
#include "world/scenery/TimelineDirector.h"
#include "world/scenery/TweenWhenStart.h"
#include "world/scenery/TweenWhenSuccess.h"
#include "world/water/WaterArea.h"

namespace {

using GameControllerTest = LevelSceneTest;

// A stand-in for the application's root controller: only its presence matters here.
class RootStandIn : public engine::Component {};

TEST_F(GameControllerTest, ResumesAtTheSavedStageCappedAtTheThirdBoard) {
    struct Case {
        int savedStage;
        int board;
    };
    // The saved stage is held to the range 0 to 2: 5 resumes at board 2 and -3 at board 0, while
    // 0, 1 and 2 pass through unchanged.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{-3, 0}}) {
        Saved().currentStage = c.savedStage;
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        // Load gives back a controller that has not run a frame yet; the board is chosen and play
        // set up during this one. Other tests use the gap between the two calls to change the
        // scene.
        host.Frame();
        EXPECT_EQ(controller->currentPuzzleIndex(), c.board) << "saved stage " << c.savedStage;
        ASSERT_NE(controller->CurrentPuzzle(), nullptr);
        EXPECT_TRUE(controller->CurrentPuzzle()->isCurrentPuzzle());
        EXPECT_TRUE(controller->IsPlaying());
    }
}

TEST_F(GameControllerTest, ResumingShowsEarlierStagesDoneAndSkipsTheBeginCinematic) {
    // Stage 5 is held to board 2, so boards 0 and 1 must show as done while board 2 is still to
    // play.
    Saved().currentStage = 5;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    EXPECT_TRUE(controller->puzzleObjects[0]->isCompleted());
    EXPECT_TRUE(controller->puzzleObjects[1]->isCompleted());
    EXPECT_FALSE(controller->puzzleObjects[2]->isCompleted());
    // Play is open on the first frame, with no cinematic in between.
    EXPECT_FALSE(controller->beginCinematicPlaying());
    EXPECT_TRUE(controller->playOpen());
    // The stickman stands at the resumed board's start.
    pw::StartPosition* start = controller->CurrentPuzzle()->startPosition();
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(controller->character->transform().position().x, start->transform().position().x, 1e-4);
}

TEST_F(GameControllerTest, AFreshLevelOpensPlayAfterItsBeginCinematic) {
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    // One frame is enough to start the opening cinematic, and play has to stay closed for as long
    // as it runs.
    host.Frame();
    EXPECT_TRUE(controller->beginCinematicPlaying());
    EXPECT_FALSE(controller->playOpen());
    EXPECT_FALSE(controller->puzzleObjects[0]->isCompleted());
    EXPECT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    EXPECT_FALSE(controller->beginCinematicPlaying());
}

TEST_F(GameControllerTest, GoWithoutARoadPlaysTheInvalidRoadReactionAndKeepsPlayOpen) {
    Saved().currentStage = 1;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    ASSERT_TRUE(controller->playOpen());
    pw::PuzzleObject* board = controller->CurrentPuzzle();
    // The saved stage brings a board whose road still has a gap. Without this guard a board that
    // happened to be joined would start its run instead.
    ASSERT_FALSE(board->canGo());
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->goReady());

    // Raising the event stands in for a tap on Go and runs its handler at once.
    base->buttonGo->onClick.Raise();
    host.Frame();
    EXPECT_TRUE(controller->playOpen());
    EXPECT_FALSE(board->isPlaying());
    EXPECT_TRUE(base->buttonGo->gameObject().activeSelf());
    pw::CharacterAnimationHandle* handle = controller->character->animationHandle.Get();
    ASSERT_NE(handle, nullptr);
    // The reaction is read from the main track of the skeleton's animation state, one frame after
    // the press, so it must have replaced whatever was playing there.
    engine::TrackEntry* current =
        handle->skeletonAnimation->state().GetCurrent(pw::CharacterAnimationHandle::MAIN_TRACK);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName(), handle->invalidRoadAnimation);
}

TEST_F(GameControllerTest, APlacedPieceIsCountedOffTheTrayAndTheRoadReadiesGo) {
    Saved().currentStage = 1;  // one plank laid, one to go
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    auto* tray = engine::FindFirstObjectOfType<pw::ItemTray>(true);
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    ASSERT_NE(tray, nullptr);
    pw::CreateButton* roads = tray->ButtonFor("road_horizontal");
    pw::CreateButton* joints = tray->ButtonFor("joint");
    ASSERT_NE(roads, nullptr);
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(roads->count, 2);

    pw::PuzzleObject* board = controller->CurrentPuzzle();
    // The board's first search ends before any drop, so each check reads its own search.
    RunUntil([&] { return board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING; }, 2.0);
    // Takes a piece from the tray, drags it to the point and lets go, then waits for the new path
    // search. The finger goes yOffset below the target because the held piece floats above it.
    auto drop = [&](pw::CreateButton& button, engine::Vector2 at) {
        ASSERT_NE(button.CreatePiece(), nullptr);
        board->DragConstructionTo({at.x, at.y - board->yOffset()});
        board->HandlePlaceConstruction();
        host.Frame();
        RunUntil([&] { return board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING; }, 2.0);
    };
    // A horizontal slot is centred half a unit to the right of its left anchor, so anchor (1, 1)
    // plus 0.5 is the middle of the second plank's slot.
    drop(*roads, board->GetAnchor(1, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f});
    EXPECT_EQ(roads->count, 1);
    EXPECT_TRUE(board->canGo());
    EXPECT_TRUE(base->goReady());
    // A joint sits on the anchor itself, so it gets no half-unit shift. It uses up the tray's last
    // pin, and the count falls to 0.
    drop(*joints, board->GetAnchor(1, 1)->transform().position().xy());
    EXPECT_EQ(joints->count, 0);
}

TEST_F(GameControllerTest, GoLooksReadyExactlyWhileTheBoardHasARoad) {
    Saved().currentStage = 0;  // an empty board, two planks in the tray
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    pw::CreateButton* roads = engine::FindFirstObjectOfType<pw::ItemTray>(true)->ButtonFor("road_horizontal");
    ASSERT_NE(roads, nullptr);
    pw::PuzzleObject* board = controller->CurrentPuzzle();
    // The first frame lets the board start a new search after the change; waiting straight away
    // could read the finished status of the search before it.
    auto settle = [&] {
        host.Frame();
        RunUntil([&] { return board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING; }, 2.0);
    };
    settle();
    EXPECT_FALSE(base->goReady()) << "empty board";

    // The finger lets go at `at` with the held piece floating over `piece`.
    auto release = [&](engine::Vector2 piece) {
        board->DragConstructionTo({piece.x, piece.y - board->yOffset()});
        board->HandlePlaceConstruction();
        settle();
    };
    auto slotAt = [&](int x) { return board->GetAnchor(x, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f}; };
    // Returns a reference to the piece laid so that it can be picked up again later. The null
    // check is an EXPECT because an ASSERT cannot be used in a lambda that returns a value.
    auto lay = [&](int x) {
        pw::Construction* piece = roads->CreatePiece();
        EXPECT_NE(piece, nullptr);
        release(slotAt(x));
        return engine::Ref<pw::Construction>(piece);
    };
    auto takeBack = [&](engine::Ref<pw::Construction> piece) {
        ASSERT_TRUE(piece);
        // Touching a laid piece makes it the one the board holds, which the next check confirms;
        // only then does the release carry this piece away.
        piece->TouchDown();
        ASSERT_EQ(board->currentPlaceObj(), piece.Get());
        release({-20.0f, 0.0f});  // off the board: back to the tray
    };

    // One of the two planks is down, so the road has a gap and Go must not look ready. The second
    // plank closes it.
    engine::Ref<pw::Construction> first = lay(0);
    EXPECT_FALSE(base->goReady()) << "half a road";
    engine::Ref<pw::Construction> second = lay(1);
    ASSERT_TRUE(board->canGo());
    EXPECT_TRUE(base->goReady()) << "road joined";

    takeBack(second);
    // The tray began with two planks and both were laid, so the one taken back makes the count 1.
    // When both are returned further down it is 2 again.
    EXPECT_EQ(roads->count, 1);
    EXPECT_FALSE(board->canGo());
    EXPECT_FALSE(base->goReady()) << "a bar taken back breaks the road";
    second = lay(1);
    EXPECT_TRUE(base->goReady()) << "and laying it again mends it";

    takeBack(second);
    takeBack(first);
    EXPECT_EQ(roads->count, 2);
    EXPECT_FALSE(base->goReady()) << "empty board again";
    base->buttonGo->onClick.Raise();
    EXPECT_TRUE(controller->playOpen()) << "Go without a road keeps play open";
}

TEST_F(GameControllerTest, SkipShowsOnlyAfterEnoughLossesOnThatBoardOfThisLevel) {
    struct Case {
        int statisticLevel;
        int board;
        int losses;
        bool shown;
    };
    // The limit comes from the game's configuration, so the cases follow it when it changes.
    const int needed = pw::ConfigGame::NumberDieForShowSkip;
    // The level is resumed at board 1 of Level1 in all four cases. One loss short hides Skip and
    // the exact number shows it. Two more than needed still hide it when they were lost on board 0
    // or are recorded for level 2.
    for (const Case& c : {Case{1, 1, needed - 1, false}, Case{1, 1, needed, true}, Case{1, 0, needed + 2, false},
                          Case{2, 1, needed + 2, false}}) {
        Saved().currentStage = 1;
        Saved().levelStatistic = pw::LevelStatistic(c.statisticLevel);
        Saved().levelStatistic.dieCounts[c.board] = c.losses;
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        host.Frame();
        auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->skipShown(), c.shown)
            << "level " << c.statisticLevel << " board " << c.board << " losses " << c.losses;
        // Closing play must hide the button as well, including in the case where it had been
        // showing.
        controller->DisablePlay();
        EXPECT_FALSE(base->skipShown());
    }
}

TEST_F(GameControllerTest, ASecondLossReportForALostBoardCountsOnceAndRestartsOnce) {
    engine::LogCapture log;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    controller->MainController = engine::GameObject::Create("Root")->AddComponent<RootStandIn>();
    host.Frame();
    controller->GameOverHandle();
    // The first report has already ended play on this board, so this one must neither raise the
    // count to 2 nor schedule a second restart.
    controller->GameOverHandle();  // the creature's attack ends after the board's own report
    EXPECT_EQ(*Saved().levelStatistic.dieCounts.Find(0), 1);
    EXPECT_FALSE(controller->IsPlaying());
    // The wait goes a second past the reload delay, so a second restart, if one had been
    // scheduled, would show in the log too.
    host.Seconds(pw::GameController::RELOAD_DELAY + 1.0);
    EXPECT_EQ(log.Count("===> Restart Level1"), 1);
    // The reloaded scene starts over at the first board, with a fresh controller.
    auto* fresh = engine::FindFirstObjectOfType<pw::GameController>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentPuzzleIndex(), 0);
}

TEST_F(GameControllerTest, WithoutTheRootControllerALossIsNotCountedButRestarts) {
    engine::LogCapture log;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    controller->GameOverHandle();
    // Find gives null when the board has no entry at all, which is stricter than a count of 0.
    EXPECT_EQ(Saved().levelStatistic.dieCounts.Find(0), nullptr);
    // The restart does not depend on the root: the same delay passes and the level reloads once.
    host.Seconds(pw::GameController::RELOAD_DELAY + 0.5);
    EXPECT_EQ(log.Count("===> Restart Level1"), 1);
}

TEST_F(GameControllerTest, ASkipOnTheLastResumableBoardResumesOnThatBoard) {
    struct Case {
        int stage;
        int resumed;
    };
    // Skipping board 0 saves stage 1. Skipping board 2, the last one, would lead past the end, so
    // the saved stage stays at 2 and the same board opens again.
    for (const Case& c : {Case{0, 1}, Case{2, 2}}) {
        Saved().currentStage = c.stage;
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        host.Frame();
        controller->ApplySkip();
        // The new stage is in the save as soon as ApplySkip returns, before the scene has been
        // reloaded.
        EXPECT_EQ(Saved().currentStage, c.resumed);
        // One frame swaps the scene, and the old controller pointer must not be used after it. The
        // new controller needs a second frame to settle on its board.
        host.Frame();
        auto* fresh = engine::FindFirstObjectOfType<pw::GameController>();
        ASSERT_NE(fresh, nullptr);
        host.Frame();
        EXPECT_EQ(fresh->currentPuzzleIndex(), c.resumed);
    }
}

}  // namespace

namespace {

// Adds a decoration with a start tween to the level and compares stage 0 with stage 1. A tween
// object exists only once the movement has started, so a null tween() means that the decoration
// was left where it stood.
TEST_F(GameControllerTest, StartTweensPlayOnlyWhenTheLevelStartsAtItsFirstBoard) {
    for (int stage : {0, 1}) {
        Saved().currentStage = stage;
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        // The decoration is added between Load and the first frame, in time for the level's own
        // start, and hangs below the controller as part of the level.
        auto* decoration = engine::GameObject::Create("Boat", &controller->transform());
        auto* target = engine::GameObject::Create("Boat Target");
        target->transform().SetPosition({2.0f, 0.0f, 0.0f});
        auto* tween = decoration->AddComponent<pw::TweenWhenStart>();
        tween->destination = target;
        host.Frame();
        host.Frame();
        EXPECT_EQ(tween->tween() != nullptr, stage == 0) << "stage " << stage;
    }
}

}  // namespace

namespace {

TEST_F(GameControllerTest, AKeyCollectedBeforeIsHiddenInsideTheApplication) {
    for (bool collected : {false, true}) {
        Saved().currentStage = 1;  // Level1's second board carries a key
        Saved().keysObtain.clear();
        if (collected) Saved().keysObtain.push_back("Level1");
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        // The root must be there before the first frame, because that is when the level decides
        // whether the key is hidden.
        controller->MainController = engine::GameObject::Create("Root")->AddComponent<RootStandIn>();
        // The key is part of the scene in both cases, so its absence after the frame is the
        // level's doing and not a gap in the scene.
        ASSERT_NE(engine::FindFirstObjectOfType<pw::Key>(), nullptr);
        host.Frame();
        EXPECT_EQ(engine::FindFirstObjectOfType<pw::Key>() == nullptr, collected);
    }
}

}  // namespace

namespace {

// The root controller's sound player as the level sees it: it only writes down
// what it is asked to play.
class RecordingSoundPlayer : public pw::ISoundPlayer {
public:
    // Name and volume go in together, so the same index in both lists belongs to the same call.
    void PlayOneShot(const std::string& audioName, float volume) override {
        oneShots.push_back(audioName);
        volumes.push_back(volume);
    }
    void PlayLoopSoundEffect(const std::string&) override {}
    void StopLoopSoundEffect(const std::string&) override {}
    std::vector<std::string> oneShots;
    std::vector<float> volumes;
};

// A component that is also a root controller, so the level can find it in the scene and ask it for
// services. It offers a sound player and answers null for the key flight.
class RootWithSound : public engine::Component, public pw::IRootController {
public:
    pw::ISoundPlayer* SoundPlayer() override { return sound.Get(); }
    pw::IKeyFlight* KeyFlight() override { return nullptr; }
    engine::Ref<RecordingSoundPlayer> sound;
};

// Puts a root with a recording player on one object and hands it to the controller. It has to be
// called after Load and before the first frame, the moment at which the level passes the player
// on. The scene owns the player; callers only borrow the pointer.
RecordingSoundPlayer* AttachRoot(pw::GameController& controller) {
    engine::GameObject* go = engine::GameObject::Create("Root");
    auto* root = go->AddComponent<RootWithSound>();
    auto* sound = go->AddComponent<RecordingSoundPlayer>();
    root->sound = sound;
    controller.MainController = root;
    return sound;
}

TEST_F(GameControllerTest, InsideTheApplicationTheStickmanBoardsAndWaterGetItsSoundPlayer) {
    for (bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot ? "with the root controller" : "on its own");
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        // Without a root this is null, so the comparisons below also check that nobody was given a
        // player when there is none to give.
        RecordingSoundPlayer* sound = withRoot ? AttachRoot(*controller) : nullptr;
        host.Frame();
        auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
        ASSERT_NE(base, nullptr);
        ASSERT_NE(base->waterArea.Get(), nullptr);
        EXPECT_EQ(controller->character->hasAudioController, withRoot);
        EXPECT_EQ(controller->character->audioController.Get(), sound);
        // Every board is checked, not just the one in play, because later boards open without
        // another start of the level.
        for (const auto& board : controller->puzzleObjects) {
            EXPECT_EQ(board->hasAudioController(), withRoot);
            EXPECT_EQ(board->audioController(), sound);
        }
        EXPECT_EQ(base->waterArea->hasAudioController, withRoot);
        EXPECT_EQ(base->waterArea->audioController.Get(), sound);
    }
}

TEST_F(GameControllerTest, AWonBoardBuzzesOnlyWithVibrationOnAndPlaysOnePassSound) {
    for (bool vibration : {false, true}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        pw::DataManager::Instance().SettingData().SetVibration(vibration);
        Saved().currentStage = 1;
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        RecordingSoundPlayer* sound = AttachRoot(*controller);
        std::vector<int> buzzes;
        // Replaces the phone's vibration with a recorder. The list is made afresh for each case,
        // so a buzz from one cannot show up in the next.
        controller->vibrate = [&buzzes](int ms) { buzzes.push_back(ms); };
        host.Frame();
        ASSERT_TRUE(controller->IsPlaying());
        controller->WinHandle();
        // With vibration off the list must be empty; with it on it holds exactly one entry of
        // WIN_VIBRATION_MS, so a double buzz would fail as well.
        EXPECT_EQ(buzzes, vibration ? std::vector<int>{pw::GameController::WIN_VIBRATION_MS} : std::vector<int>{});
        ASSERT_EQ(sound->oneShots.size(), 1u);
        const auto& names = pw::GameController::PassSounds;
        // Which of the pass sounds is played is left open, so the test asks only that the one
        // recorded is in the list.
        EXPECT_NE(std::find(names.begin(), names.end(), sound->oneShots[0]), names.end()) << sound->oneShots[0];
        EXPECT_FLOAT_EQ(sound->volumes[0], 1.0f);
    }
}

TEST_F(GameControllerTest, TheLevelsEndSoundPlaysOnlyInsideTheApplication) {
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    RecordingSoundPlayer* sound = AttachRoot(*controller);
    host.Frame();
    // The stage is set after the level has started, so it does not affect which board was resumed.
    // It stands for a level whose three boards are all won, and completing the level must put it
    // back to 0.
    Saved().currentStage = 3;
    controller->LevelComplete();
    EXPECT_EQ(Saved().currentStage, 0);
    EXPECT_EQ(sound->oneShots, std::vector<std::string>{"Bridge_Sound/level complete"});
}

// The level sequencer as the level sees it through the root: it notes the story asked for.
struct StorySequencer : pw::ILevelSequencer {
    // Stories are kept apart from the other calls, so a test can check the order of the calls
    // without a story request in between.
    std::vector<std::string> stories;
    std::vector<std::string> calls;
    int CurrentLevel() const override { return 0; }
    void LoadNextLevel() override { calls.push_back("load"); }
    void NextLevel() override { calls.push_back("next"); }
    void CalculateReplay() override { calls.push_back("replay"); }
    void RequestStory(const std::string& story) override { stories.push_back(story); }
};

// The ad policy keeps the reward it was asked for; the test grants it.
struct HeldRewardAds : pw::IAdController {
    std::vector<std::function<void()>> rewards;
    void InitAds() override {}
    bool IsInitialized() const override { return true; }
    void LoadRewardAds() override {}
    void ReloadRewardAndInterAds() override {}
    // Keeps the callback instead of running it, which lets a test look at the moment between
    // asking for the ad and earning its reward.
    void ShowRewardAds(std::function<void()> onReward) override { rewards.push_back(std::move(onReward)); }
    void SetResetWaitShowReward() override {}
    bool IsAppOpenAdAvailable() const override { return false; }
    void ShowAppOpenAd() override {}
};

// Adds nothing of its own; the skip test reads the ad position name that its base already carries.
struct PositionAnalytics : pw::NullAnalyticController {};

// Extends the sound root with a sequencer, ads and analytics. A test fills in what it needs; the
// rest stays null, as in the story test, which sets the sequencer alone.
struct RootWithSequencer : RootWithSound {
    // A plain pointer to a sequencer on the test's own stack. The ads and analytics are components
    // of the root's object instead and go with it.
    StorySequencer* sequencer = nullptr;
    engine::Ref<HeldRewardAds> ads;
    engine::Ref<PositionAnalytics> analytics;
    pw::ILevelSequencer* Sequencer() override { return sequencer; }
    pw::IAdController* Ads() override { return ads.Get(); }
    pw::IAnalyticController* Analytics() override { return analytics.Get(); }
};

TEST_F(GameControllerTest, AnEarnedSkipGoesThroughTheRootsAdPolicyAndTheSequencer) {
    Saved().currentStage = 1;  // resumed on the second board, lost there before
    Saved().levelStatistic = pw::LevelStatistic(1);
    // Exactly the needed number of losses on board 1 makes Skip appear, which the button press
    // below relies on.
    Saved().levelStatistic.dieCounts[1] = pw::ConfigGame::NumberDieForShowSkip;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    StorySequencer sequencer;
    engine::GameObject* go = engine::GameObject::Create("Root");
    auto* root = go->AddComponent<RootWithSequencer>();
    root->sequencer = &sequencer;
    root->ads = go->AddComponent<HeldRewardAds>();
    root->analytics = go->AddComponent<PositionAnalytics>();
    controller->MainController = root;
    host.Frame();
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->skipShown());
    base->buttonSkip->onClick.Raise();
    ASSERT_EQ(root->ads->rewards.size(), 1u);
    EXPECT_EQ(root->analytics->AdVideoPositionName, "StageSkip");
    // The press may only ask for the ad. If the level moved on here, a player who closed the ad
    // early would get the skip for nothing.
    EXPECT_TRUE(sequencer.calls.empty()) << "nothing before the reward is earned";
    // Grants the reward by calling the held callback. The stage goes from 1 to 2 in the save, and
    // the level hands over to the sequencer.
    root->ads->rewards.front()();
    EXPECT_EQ(Saved().currentStage, 2);
    // The order matters to the check: the replay is worked out first and the level loaded after
    // it.
    EXPECT_EQ(sequencer.calls, (std::vector<std::string>{"replay", "load"}));
}

TEST_F(GameControllerTest, ACompletedLevelThatNamesAStoryAsksTheSequencerToShowIt) {
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    StorySequencer sequencer;
    auto* root = engine::GameObject::Create("Root")->AddComponent<RootWithSequencer>();
    root->sequencer = &sequencer;
    controller->MainController = root;
    controller->storyScene = "Story2";
    host.Frame();
    controller->LevelComplete();
    // A second end of the level must not ask for the story again, so the list holds Story2 once
    // and not twice.
    controller->LevelComplete();  // the end is booked once
    EXPECT_EQ(sequencer.stories, std::vector<std::string>{"Story2"});
}

TEST_F(GameControllerTest, ALevelWithAClosingCutScenePlaysItInsteadOfTheWinTweens) {
    // The same won level with and without a closing scene. The flag's success tween and the
    // director exclude each other: without the scene the tween starts, with it the director plays
    // and the tween stays null.
    for (bool withCutScene : {false, true}) {
        SCOPED_TRACE(withCutScene ? "with a closing cut scene" : "without one");
        Saved().currentStage = 2;  // the last board: its win ends the level
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        auto* decoration = engine::GameObject::Create("Flag", &controller->transform());
        auto* target = engine::GameObject::Create("Flag Top");
        target->transform().SetPosition({0.0f, 3.0f, 0.0f});
        auto* tween = decoration->AddComponent<pw::TweenWhenSuccess>();
        tween->destination = target;
        pw::TimelineDirector* director = nullptr;
        if (withCutScene) {
            auto* ending = engine::GameObject::Create("Ending", &controller->transform());
            director = ending->AddComponent<pw::TimelineDirector>();
            // Five seconds keep the director running well past the check, which comes 0.2 s after
            // the switch delay. A shorter scene could be over by then and look as if it had not
            // played.
            director->minimumDuration = 5.0f;
            ending->AddComponent<pw::CutSceneFinish>();
        }
        host.Frame();
        ASSERT_EQ(controller->currentPuzzleIndex(), 2);
        ASSERT_TRUE(controller->IsPlaying());
        controller->WinHandle();
        // The ending begins only after the switch delay that follows a win, so the check waits a
        // little longer than that.
        host.Seconds(pw::GameController::SWITCH_DELAY + 0.2);
        EXPECT_EQ(tween->tween() != nullptr, !withCutScene);
        if (director) {
            EXPECT_TRUE(director->isPlaying());
        }
        // The level plays out before the next case loads it again.
        EXPECT_TRUE(RunUntil([&] { return controller->levelWon(); }, 10.0));
    }
}

TEST_F(GameControllerTest, OpeningPlayEntersTheViewportAnimation) {
    Saved().currentStage = 1;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    ASSERT_NE(base, nullptr);
    // The test's own animator takes the place of the scene's. It has just the two states needed,
    // and it is set before the first frame because play opens there on a resumed board.
    auto* animator = engine::GameObject::Create("Viewport")->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("ViewportEntry");
    base->viewportAnimator = animator;
    host.Frame();
    ASSERT_TRUE(controller->playOpen());
    EXPECT_TRUE(animator->IsInState("ViewportEntry"));
    controller->DisablePlay();
    // Puts the animator back to Idle while play is closed. Without this the state left from the
    // first opening would pass the last check even if nothing were played the second time.
    animator->Play("Idle");
    controller->EnablePlay();
    EXPECT_TRUE(animator->IsInState("ViewportEntry")) << "it plays each time play opens";
}

}  // namespace

namespace {

TEST_F(GameControllerTest, LeavingTheSceneDuringTheEndCinematicKeepsTheResumePoint) {
    Saved().currentStage = 2;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    auto* cameras = engine::FindFirstObjectOfType<pw::CameraController>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->endCinematic.Get(), nullptr);
    controller->WinHandle();
    // A tenth of a second past the switch delay the end cinematic has begun but not finished,
    // which is the moment this test needs.
    host.Seconds(pw::GameController::SWITCH_DELAY + 0.1);
    ASSERT_TRUE(cameras->endCinematic->isPlaying());
    // Winning the last board saves stage 3, one past the boards, before the level counts as
    // complete. Completing it would set the stage to 0, so a 3 that survives the reload shows that
    // the cut-short cinematic was not taken for its end.
    EXPECT_EQ(Saved().currentStage, 3);

    // The scene goes while the camera still travels: the cut-short cinematic is no
    // level complete.
    pw::GameController* next = Load("Level1");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Saved().currentStage, 3);
    host.Frame();
    // Stage 3 is held to board 2, so the player comes back to the last board and can finish the
    // level from there.
    EXPECT_EQ(next->currentPuzzleIndex(), 2);
    EXPECT_FALSE(next->levelWon());
}

}  // namespace

namespace {

TEST_F(GameControllerTest, ResumingHandsTheStickmanTheItemsOfTheEarlierBoardsGoals) {
    Saved().currentStage = 2;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    // The first board's goal is a flag the stickman carries on; the second's is not.
    pw::CheckPoint* first = controller->puzzleObjects[0]->checkPoint();
    pw::CheckPoint* second = controller->puzzleObjects[1]->checkPoint();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The goals are changed before the first frame, because the items are handed over while the
    // level resumes. Both get an attachment name but only the first is marked to go with the
    // stickman, so the lantern must be left behind.
    first->attachWithCharacter = true;
    first->attachmentName = "flag";
    second->attachWithCharacter = false;
    second->attachmentName = "lantern";
    host.Frame();
    pw::CharacterAnimationHandle* handle = controller->character->animationHandle.Get();
    ASSERT_NE(handle, nullptr);
    // Resuming at board 2 passes two goals, of which one counts, so exactly one attachment is
    // expected. Its slot comes from the goal that gave it.
    ASSERT_EQ(handle->attachments.size(), 1u);
    EXPECT_EQ(handle->attachments[0].slot, first->attachmentSlot);
    EXPECT_EQ(handle->attachments[0].attachment, "flag");
}

}  // namespace

namespace {

TEST_F(GameControllerTest, PressingGoPutsTheTutorialHandAway) {
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    pw::PuzzleObject* board = controller->CurrentPuzzle();
    ASSERT_TRUE(board->enableTutorial());
    // The hand appears a set delay after play opens on a tutorial board, so it is looked for just
    // after that.
    host.Seconds(pw::GameController::TUTORIAL_DELAY + 0.1);
    auto* hand = engine::FindFirstObjectOfType<pw::TutorialHand>(true);
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->shown());

    // Both planks down: the road is found, and the hand goes on to the pins.
    auto* tray = engine::FindFirstObjectOfType<pw::ItemTray>(true);
    pw::CreateButton* roads = tray->ButtonFor("road_horizontal");
    ASSERT_NE(roads, nullptr);
    // Lays the planks in the slots to the right of anchors (0, 1) and (1, 1), which together span
    // the board. The pins are left out on purpose, so the tutorial still has something to point at
    // when Go is pressed.
    for (int x : {0, 1}) {
        ASSERT_NE(roads->CreatePiece(), nullptr);
        engine::Vector2 at = board->GetAnchor(x, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f};
        board->DragConstructionTo({at.x, at.y - board->yOffset()});
        board->HandlePlaceConstruction();
        host.Frame();
    }
    ASSERT_TRUE(RunUntil([&] { return board->canGo(); }, 2.0));
    // A joined road alone does not dismiss the hand. This makes the check after Go meaningful,
    // because the hand was still out when the button was pressed.
    EXPECT_TRUE(hand->shown());

    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    // Go runs the board (here lost at once: the middle pin is still missing).
    base->buttonGo->onClick.Raise();
    // No frame runs between the press and these checks, so Go has to close play and hide the hand
    // within its own handler.
    EXPECT_FALSE(controller->playOpen());
    EXPECT_FALSE(hand->shown());
}

}  // namespace

namespace {

TEST_F(GameControllerTest, TheRootControllerThatSurvivesSceneLoadsIsFoundByTheLevel) {
    engine::GameObject* go = engine::GameObject::Create("Root");
    // Marks the root to outlive the scene change that Load brings. Unlike the other tests, this
    // one does not set MainController: the level has to find the root by itself, and has done so
    // by the time Load returns.
    engine::DontDestroyOnLoad(go);
    auto* root = go->AddComponent<RootWithSound>();
    root->sound = go->AddComponent<RecordingSoundPlayer>();
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->MainController.Get(), root);
    host.Frame();
    EXPECT_EQ(controller->character->audioController.Get(), root->sound.Get());
    // Scene loads will not remove this object, so the test takes it down itself; a later level
    // would otherwise find it and run as if inside the application.
    engine::DestroyImmediate(go);
}

}  // namespace

namespace {

TEST_F(GameControllerTest, ACreaturesAttackOnAPlankOfAWonBoardLosesNothing) {
    // When the plank comes down: while the stickman moves on, or once the next
    // board is open but not yet run.
    for (bool nextOpen : {false, true}) {
        SCOPED_TRACE(nextOpen ? "next board open" : "between boards");
        engine::LogCapture log;
        Saved().currentStage = 0;
        Saved().levelStatistic = pw::LevelStatistic(1);
        pw::GameController* controller = Load("Level1");
        ASSERT_NE(controller, nullptr);
        // The root is attached so that a wrongly reported loss would be counted. Without it the
        // empty loss record below would prove nothing.
        controller->MainController = engine::GameObject::Create("Root")->AddComponent<RootStandIn>();
        ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
        auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
        ASSERT_NE(base->waterArea.Get(), nullptr);
        controller->WinHandle();
        if (nextOpen) {
            // Three seconds are enough for the stickman to walk over and the next board to open.
            // In the other case the event falls before that, while play is still closed.
            ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 3.0));
        }
        // Raises the end of the creature's attack directly, so no plank has to fall into the water
        // at the right moment.
        base->waterArea->OnAnimationFinish.Raise();
        // Waits past the reload delay, since a restart caused by the attack would show up only
        // after it.
        host.Seconds(pw::GameController::RELOAD_DELAY + 0.5);
        EXPECT_EQ(log.Count("===> Restart Level1"), 0);
        EXPECT_TRUE(Saved().levelStatistic.dieCounts.empty());
        // The win on board 0 stands: stage 1 is saved and board 1 is the current one, with no loss
        // on record for either board.
        EXPECT_EQ(Saved().currentStage, 1);
        EXPECT_EQ(controller->currentPuzzleIndex(), 1);
    }
}

TEST_F(GameControllerTest, TheCreaturesAttackAfterGoIsTheLossOfTheBoardInPlay) {
    engine::LogCapture log;
    Saved().currentStage = 1;
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    controller->MainController = engine::GameObject::Create("Root")->AddComponent<RootStandIn>();
    host.Frame();
    ASSERT_TRUE(controller->playOpen());
    // The missing plank laid: the road joins, so Go runs the board.
    pw::PuzzleObject* board = controller->CurrentPuzzle();
    pw::CreateButton* roads = engine::FindFirstObjectOfType<pw::ItemTray>(true)->ButtonFor("road_horizontal");
    ASSERT_NE(roads, nullptr);
    ASSERT_NE(roads->CreatePiece(), nullptr);
    engine::Vector2 at = board->GetAnchor(1, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f};
    board->DragConstructionTo({at.x, at.y - board->yOffset()});
    board->HandlePlaceConstruction();
    // The road has to be found before Go is pressed. With the search still running Go would treat
    // the board as having no road, and the attack would meet a board that is not in play.
    ASSERT_TRUE(RunUntil([&] { return board->canGo(); }, 2.0));
    auto* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    base->buttonGo->onClick.Raise();
    ASSERT_FALSE(controller->playOpen());
    base->waterArea->OnAnimationFinish.Raise();
    // The loss is booked on board 1, the one running, as soon as the attack ends. The restart
    // follows after the delay, and the log must show it once.
    EXPECT_EQ(*Saved().levelStatistic.dieCounts.Find(1), 1);
    host.Seconds(pw::GameController::RELOAD_DELAY + 0.5);
    EXPECT_EQ(log.Count("===> Restart Level1"), 1);
}

}  // namespace
