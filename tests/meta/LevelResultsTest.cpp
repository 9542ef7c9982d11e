// The level's results in a real level scene inside the application: a lost
// later board offers the second chance, its two ends reload the level at the
// lost board or at the first, a won level shows the level-complete popup, and a
// popup over the board keeps the board's touches.
#include "level/LevelTestFixture.h"

#include "engine/ui/RectTransform.h"
#include "level/LevelBase.h"
#include "meta/PopupFixture.h"
#include "puzzle/Anchor.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

namespace pw::test {
namespace {

class LevelResultsTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        ConfigGame::ResetToDefaults();
        world.Build(&sequencer);
    }
    void TearDown() override {
        ConfigGame::ResetToDefaults();
        LevelSceneTest::TearDown();
    }
    // Level1 opened at `stage`, with play open on that board.
    GameController* Open(int stage) {
        Saved().currentStage = stage;
        GameController* controller = Load("Level1");
        EXPECT_NE(controller, nullptr);
        if (!controller) return nullptr;
        EXPECT_EQ(controller->MainController.Get(), world.root) << "the level finds the application's root";
        host.Frame();
        if (stage == 0) {
            EXPECT_TRUE(RunUntil([&] { return controller->playOpen(); }, 20.0));
        }
        return controller;
    }

    StandInSequencer sequencer;
    PopupWorld world;
};

TEST_F(LevelResultsTest, ALostLaterBoardOffersTheSecondChanceWhileTheFirstBoardRestarts) {
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE("board " + std::to_string(stage));
        engine::LogCapture log;
        world.controller->HideAll();
        GameController* controller = Open(stage);
        ASSERT_NE(controller, nullptr);
        controller->GameOverHandle();
        EXPECT_EQ(world.SaveMe().isShown(), stage > 0);
        host.Seconds(GameController::RELOAD_DELAY + 0.5);
        EXPECT_EQ(log.Count("===> Restart Level1"), stage > 0 ? 0 : 1) << "the popup decides what follows";
    }
}

TEST_F(LevelResultsTest, ARescueResumesAtTheLostBoardAndATimeOutAtTheFirst) {
    struct Case {
        const char* name;
        bool rescue;
        int resumed;
    };
    for (const Case& c : {Case{"rescued on the third board", true, 2}, Case{"out of time", false, 0}}) {
        SCOPED_TRACE(c.name);
        world.controller->HideAll();
        world.Ads().mode = StandInAds::Mode::GrantAtOnce;
        sequencer.loadScenes = true;
        GameController* controller = Open(2);
        ASSERT_NE(controller, nullptr);
        controller->GameOverHandle();
        PopupSaveMe& popup = world.SaveMe();
        ASSERT_TRUE(popup.isShown());
        host.Frame();
        if (c.rescue) {
            popup.btnSaveByAd->onClick.Raise();
        } else {
            ASSERT_TRUE(RunUntil([&] { return !popup.isShown(); }, 7.0));
        }
        host.Frame();  // the scene is loaded again
        auto* fresh = engine::FindFirstObjectOfType<GameController>();
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(fresh, controller);
        host.Frame();
        EXPECT_EQ(fresh->currentPuzzleIndex(), c.resumed);
    }
}

TEST_F(LevelResultsTest, AWonLevelShowsTheLevelCompletePopupWithItsPrizeAndStory) {
    GameController* controller = Open(2);
    ASSERT_NE(controller, nullptr);
    controller->isGetReward = true;
    controller->storyScene = "StoryBoat";
    controller->LevelComplete();
    EXPECT_TRUE(world.Complete().isShown());
    EXPECT_TRUE(world.Complete().isGetReward);
    EXPECT_EQ(sequencer.story, "StoryBoat");
    EXPECT_EQ(Saved().currentStage, 0);
}

TEST_F(LevelResultsTest, APopupOverTheBoardStopsADragThroughTheEventSystem) {
    GameController* controller = Open(1);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->playOpen());
    PuzzleObject* board = controller->CurrentPuzzle();
    auto* tray = engine::FindFirstObjectOfType<ItemTray>(true);
    ASSERT_NE(tray, nullptr);
    CreateButton* roads = tray->ButtonFor("road_horizontal");
    ASSERT_NE(roads, nullptr);
    const int stock = roads->count;
    const engine::Vector2 slot = board->GetAnchor(1, 1)->transform().position().xy() + engine::Vector2{0.5f, 0.0f};
    const engine::Vector2 finger{slot.x, slot.y - board->yOffset()};
    host.Frames(30);  // the tray has slid in
    const engine::Vector2 press = roads->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();

    // A finger carries a plank from the tray over the board...
    host.TouchDown(press);
    host.Frame();
    ASSERT_TRUE(board->currentPlaceObj()) << "the press picked a plank up";
    host.TouchMoveWorld(finger);
    host.Frame();
    // ...when the second chance opens over it; the finger lifts over the slot.
    ASSERT_TRUE(world.controller->ShowPopupSaveMe());
    host.Frame();
    host.TouchUpWorld(finger);
    host.Frame();
    EXPECT_FALSE(board->currentPlaceObj());
    EXPECT_EQ(board->PieceAt(slot), nullptr) << "nothing was placed under the popup";
    EXPECT_EQ(roads->count, stock);

    // While it is open, a press on the tray picks nothing up.
    host.TouchDown(press);
    host.Frame();
    EXPECT_FALSE(board->currentPlaceObj());
    host.TouchUp(press);
    host.Frame();

    // Closed, the board has its touches back.
    world.SaveMe().Hide();
    host.Frame();
    host.TouchDown(press);
    host.Frame();
    host.TouchMoveWorld(finger);
    host.Frame();
    host.TouchUpWorld(finger);
    host.Frame();
    EXPECT_NE(board->PieceAt(slot), nullptr);
    EXPECT_EQ(roads->count, stock - 1);
}

}  // namespace
}  // namespace pw::test
