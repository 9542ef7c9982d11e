// The HUD over a real level inside the application: the stage marks follow the
// boards from a resumed board on, a won level hides the HUD, and popups over the
// board keep every touch while the back key closes them one at a time, top first.
#include "level/LevelTestFixture.h"

#include <sstream>

#include "common/CONST.h"
#include "engine/core/Application.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/RectTransform.h"
#include "meta/HudFixture.h"
#include "level/BuildAids.h"
#include "level/SolutionPlayer.h"
#include "meta/KeyBox.h"
#include "meta/PopupSetting.h"
#include "meta/Stages.h"
#include "puzzle/Anchor.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

namespace pw::test {
namespace {

// Each test drives a loaded level through the controller's handlers, touches or the back key, then
// reads the outcome from the HUD, the popups and the sequencer's counters. The root with its
// popups and HUD is built in SetUp, before a level is opened, and it survives the load, so the
// pointers held by the world stay usable in the new scene. Results arrive over time, so frames or
// seconds are stepped between an action and its check.
class HudLevelTest : public LevelSceneTest {
protected:
    // The configuration is reset before the world is built, so the HUD starts from default values
    // whatever ran earlier.
    void SetUp() override {
        LevelSceneTest::SetUp();
        ConfigGame::ResetToDefaults();
        world.Build(&sequencer);
    }
    // ConfigGame is shared static state: a value set in one test, such as LevelForShowHome, would
    // otherwise reach the next.
    void TearDown() override {
        ConfigGame::ResetToDefaults();
        LevelSceneTest::TearDown();
    }
    // Stages count from zero, so Open(2) resumes at the third board. The stage must be saved
    // before the load, which reads it. A failed load is reported but does not stop the test, so
    // callers assert on the returned pointer.
    GameController* Open(int stage) {
        Saved().currentStage = stage;
        GameController* controller = Load("Level1");
        EXPECT_NE(controller, nullptr);
        if (controller) host.Frame();
        return controller;
    }
    // Which marks have scaled in, board by board.
    std::vector<bool> Marks() {
        // Waits slightly longer than the scale-in takes, so a mark still growing is not mistaken
        // for a missing one.
        host.Seconds(Stages::SHOW_TIME + 0.05);
        std::vector<bool> shown;
        for (const auto& mark : world.hud->stages()->stages) shown.push_back(mark->transform().localScale().x > 0.99f);
        return shown;
    }

    UserData& User() { return DataManager::Instance().UserData(); }

    // Declared before the world, so it is destroyed after it: the root is given its address in
    // SetUp.
    StandInSequencer sequencer;
    HudWorld world;
};

TEST_F(HudLevelTest, TheStageMarksShowThePassedBoardsFromAResumeAtTheThirdBoardToTheLevelsEnd) {
    GameController* controller = Open(2);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->currentPuzzleIndex(), 2);
    ASSERT_EQ(world.hud->stages()->stages.size(), controller->puzzleObjects.size()) << "one mark per board";
    // Resuming at index 2 means boards 0 and 1 are already passed, so two marks show before
    // anything is won here.
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false}));
    controller->WinHandle();
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true}));
    // The level is won: the HUD steps aside for the level's results.
    host.Seconds(GameController::SWITCH_DELAY + 0.1);
    EXPECT_FALSE(world.hud->levelGroup->activeInHierarchy());
    EXPECT_FALSE(world.hud->BtnSetting->gameObject().activeInHierarchy());
}

TEST_F(HudLevelTest, EachBoardWonFromTheFirstAddsItsOwnMark) {
    GameController* controller = Open(0);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
    const std::vector<std::vector<bool>> after = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (std::size_t board = 0; board < after.size(); ++board) {
        SCOPED_TRACE("board " + std::to_string(board + 1) + " won");
        // The next board has to open for play before it can be won, so each pass waits for it, up
        // to 20 seconds.
        ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
        controller->WinHandle();
        EXPECT_EQ(Marks(), after[board]);
    }
}

TEST_F(HudLevelTest, TheKeyTakenOnTheSecondBoardFliesIntoTheHudsKeyBox) {
    User().SetKey(1);
    GameController* controller = Open(1);
    ASSERT_NE(controller, nullptr);
    KeyBox& box = *world.hud->keyBox.Get();
    EXPECT_EQ(box.numberKey, 1) << "the level's start counts the keys held";
    const LevelFile* file = LevelScene::File("Level1");
    ASSERT_NE(file, nullptr);
    std::ostringstream report;
    // The second board is played with its recorded solution, index 1, because the key has to be
    // picked up in play.
    ASSERT_TRUE(SolutionPlayer::PlayBoard(host, *controller, 1, file->solutions[1], "Level1 board 2: ", report))
        << report.str();
    // The saved count, the flight and the box's own number need not change in the same frame, so
    // the wait ends only when all three agree: one key held plus one taken makes 2.
    ASSERT_TRUE(RunUntil([&] { return User().Key() == 2 && box.flyingKeys() == 0 && box.numberKey == 2; }, 10.0));
    EXPECT_EQ(box.numberKey, 2);
    EXPECT_TRUE(box.keys[1]->activeInHierarchy()) << "the key landed in the second slot";
    EXPECT_FALSE(box.keys[2]->activeInHierarchy());
}

TEST_F(HudLevelTest, ALostFirstBoardComesAgainThroughTheLevelProgression) {
    GameController* controller = Open(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    controller->GameOverHandle();
    // The replay comes only after the reload delay, so the counters are read once it has passed.
    host.Seconds(GameController::RELOAD_DELAY + 0.1);
    EXPECT_EQ(sequencer.replays, 1);
    EXPECT_EQ(sequencer.loads, 1);
}

TEST_F(HudLevelTest, ThePlaceholderLevelKeepsTheComingSoonStateAfterItStarts) {
    User().SetCurrentLevel(CONST::MAX_LEVEL);
    ASSERT_NE(Load(LevelFile::COMING_SOON), nullptr);
    world.hud->SetUIComingSoon();  // as the level progression does after the load
    // The wait outlasts the HUD's delayed entry and button pop, so an entry that brought the
    // normal buttons back over this state would be caught.
    host.Seconds(UIGameController::ENTRY_DELAY + UIGameController::BUTTON_POP_TIME + 0.1);
    EXPECT_TRUE(world.hud->BtnHome->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.hud->BtnSetting->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.hud->BtnReplay->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.hud->levelGroup->activeInHierarchy());
}

TEST_F(HudLevelTest, PopupsOverTheBoardKeepEveryTouchAndTheBackKeyClosesOnlyTheTopOne) {
    ConfigGame::LevelForShowHome = 0;  // Replay shown over the level
    GameController* controller = Open(1);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    host.Frames(30);  // the tray has slid in, the HUD has bounced in
    ASSERT_TRUE(world.hud->BtnReplay->gameObject().activeInHierarchy());
    PuzzleObject* board = controller->CurrentPuzzle();
    CreateButton* roads = engine::FindFirstObjectOfType<ItemTray>(true)->ButtonFor("road_horizontal");
    ASSERT_NE(roads, nullptr);
    const int stock = roads->count;
    // The slot is half a unit to the right of anchor (1, 1).
    const engine::Vector2 slot = board->GetAnchor(1, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f};
    // A carried piece sits yOffset above the finger, so the finger aims that much lower: for a
    // slot at height 2 and an offset of 1, it goes to height 1.
    const engine::Vector2 finger{slot.x, slot.y - board->yOffset()};
    // This is a screen position for TouchDown, while `finger` is in world units for the
    // TouchMoveWorld and TouchUpWorld calls.
    const engine::Vector2 press = roads->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    const engine::Vector2 replay =
        world.hud->BtnReplay->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    // Each phase of the touch gets its own frame, so press, move and release are handled one after
    // the other.
    auto carryPlank = [&] {
        host.TouchDown(press);
        host.Frame();
        host.TouchMoveWorld(finger);
        host.Frame();
        host.TouchUpWorld(finger);
        host.Frame();
    };
    auto tapReplay = [&] {
        host.TouchDown(replay);
        host.Frame();
        host.TouchUp(replay);
        host.Frame();
    };

    PopupBase* lower = world.AddClosablePopup("Lower");
    PopupBase* upper = world.AddClosablePopup("Upper");
    lower->Show();
    upper->Show();
    host.Frame();
    ASSERT_EQ(world.controller->TopPopup(), upper);

    struct Step {
        const char* name;
        bool lowerShown, upperShown;
    };
    // Each pass ends with one back key, which sets up the next: the first closes the upper popup,
    // the second the lower.
    for (const Step& step : {Step{"both open", true, true}, Step{"the top one closed", true, false}}) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(lower->isShown(), step.lowerShown);
        EXPECT_EQ(upper->isShown(), step.upperShown);
        carryPlank();
        tapReplay();
        EXPECT_EQ(board->PieceAt(slot), nullptr) << "nothing was placed under the popup";
        EXPECT_EQ(roads->count, stock);
        EXPECT_EQ(sequencer.replays, 0) << "the HUD's buttons are under the popups too";
        engine::Application::NotifyBack();
        host.Frame();
    }
    EXPECT_FALSE(lower->isShown());
    EXPECT_FALSE(upper->isShown());
    EXPECT_EQ(world.controller->TopPopup(), nullptr);

    // With none open, the back key opens the settings, and the game goes on; the
    // key again closes them.
    engine::Application::NotifyBack();
    host.Frame();
    EXPECT_EQ(world.controller->TopPopup(), static_cast<PopupBase*>(world.controller->PopupSetting.Get()));
    // The back key with nothing open must not ask the application to quit.
    EXPECT_FALSE(rt.quitRequested());
    engine::Application::NotifyBack();
    host.Frame();
    EXPECT_EQ(world.controller->TopPopup(), nullptr);

    // The same gesture at the same points now places a plank, which proves that the earlier passes
    // failed because of the popups and not because of a missed aim.
    carryPlank();
    EXPECT_NE(board->PieceAt(slot), nullptr) << "the board has its touches back";
    EXPECT_EQ(roads->count, stock - 1);
    tapReplay();
    EXPECT_EQ(sequencer.replays, 1);
}

TEST_F(HudLevelTest, TheBackKeyClosesTheKeysHelpBeforeItOpensTheSettings) {
    GameController* controller = Open(1);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
    BuildAids* aids = engine::FindFirstObjectOfType<BuildAids>();
    ASSERT_NE(aids, nullptr);
    engine::Keyboard::QueuePress({engine::Key::F1, false, false});
    host.Frame();
    ASSERT_TRUE(aids->helpShown());

    engine::Application::NotifyBack();
    // One press may do only one thing: if the help and the HUD both answered it, the settings
    // would open here.
    host.Frame();
    EXPECT_FALSE(aids->helpShown());
    EXPECT_EQ(world.controller->TopPopup(), nullptr) << "closing the help opens nothing";
    engine::Application::NotifyBack();
    host.Frame();
    EXPECT_EQ(world.controller->TopPopup(), static_cast<PopupBase*>(world.controller->PopupSetting.Get()));
}

TEST_F(HudLevelTest, APopupWithoutACloseButtonKeepsTheBackKey) {
    ASSERT_NE(Open(1), nullptr);
    // Added without BtnClose, unlike the popups from AddClosablePopup, so the back key has nothing
    // to close it with.
    PopupBase* result = world.AddPopup<PopupBase>("Result");
    result->Show();
    host.Frame();
    // Capturing starts after the popup is shown, so only messages caused by the back key are
    // counted.
    engine::LogCapture log;
    engine::Application::NotifyBack();
    host.Frame();
    EXPECT_TRUE(result->isShown()) << "only its own buttons end it";
    EXPECT_EQ(log.CountContaining("UIGameController: the back key"), 0) << "and no settings open over it";
}

}  // namespace
}  // namespace pw::test
