// Building a board the camera is still travelling to. The fixture level has two
// boards 14 m apart, so after the first is won the view glides to the second for
// longer than play stays closed. The level is the real scene (tray, camera rig
// with rooms, level controller) played headless; the finger aims at what the
// screen shows, so a piece must land in the slot it is let go over, whether the
// camera is moving, has arrived, or stops halfway through the drag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>


#include <nlohmann/json.hpp>

#include "LevelHarness.h"
#include "level/LevelTestFixture.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/SolutionPlayer.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

using namespace integration;

namespace {

constexpr const char* SCENE = "Level41";

class FarBoardDragTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        if (HasFatalFailure()) return;
        engine::Random::Seed(3);
        std::ifstream in(FixturePath("far_boards.json"));
        ASSERT_TRUE(in);
        std::stringstream text;
        text << in.rdbuf();
        std::shared_ptr<const pw::LevelFile> file = ReadLevel(nlohmann::json::parse(text.str()), "far_boards.json");
        ASSERT_TRUE(file);
        level = file;
        std::shared_ptr<const pw::PieceCatalogue> shared = Pieces();
        engine::SceneManager::Register(SCENE, [file, shared](engine::Scene&) { pw::LevelScene::Build(*file, shared); });
    }

    // Loads the level from its first board, wins that board with its reference
    // solution and runs until play opens on the second: the camera is then on its
    // way there.
    void OpenSecondBoard() {
        pw::DataManager::Instance().SaveGameData().currentStage = 0;
        ASSERT_TRUE(rt.LoadSceneNow(SCENE));
        host.Frame();
        controller = engine::FindFirstObjectOfType<pw::GameController>();
        ASSERT_NE(controller, nullptr);
        std::ostringstream out;
        ASSERT_TRUE(pw::SolutionPlayer::PlayBoard(host, *controller.Get(), 0, level->solutions[0], "", out))
            << out.str();
        ASSERT_TRUE(RunUntil([this] { return controller && controller->currentPuzzleIndex() == 1 && controller->playOpen(); },
                             10.0));
        board = controller->CurrentPuzzle();
        rooms = engine::FindFirstObjectOfType<engine::CameraRooms>();
        camera = engine::Camera::main();
        ASSERT_TRUE(board && rooms && camera);
        ASSERT_TRUE(rooms->transitionInProgress()) << "play opened after the camera arrived: nothing to test";
        ASSERT_GT(Vector2::Distance(camera->center(), board->transform().position().xy()), 2.0f)
            << "play opened with the camera already close to the board";
    }

    bool Travelling() const { return rooms && rooms->transitionInProgress(); }

    pw::CreateButton* Button(const std::string& piece) const {
        pw::ItemTray* tray = engine::FindFirstObjectOfType<pw::ItemTray>(true);
        return tray ? tray->ButtonFor(piece) : nullptr;
    }

    pw::Block* Slot(const std::string& name) const {
        for (const auto& b : board->blocks()) {
            if (b && b->gameObject().name() == name) return b.Get();
        }
        return nullptr;
    }

    // Where the finger goes for a piece to land on `world`, on the screen as it was
    // last drawn: the held piece floats yOffset above the finger.
    Vector2 Aim(Vector2 world) const { return camera->WorldToScreenPoint({world.x, world.y - board->yOffset()}); }

    struct DragTimes {
        bool pressedTravelling = false;
        bool releasedTravelling = false;
    };
    // A finger presses the tray button, carries the piece towards `target` over
    // `carryFrames` frames, keeps it on the target for `holdFrames` more, and lets
    // go, aiming afresh every frame the way a player follows a board gliding in.
    // Whether the camera still travelled at the press and at the release.
    DragTimes Drag(pw::CreateButton& button, Vector2 target, int carryFrames, int holdFrames) {
        DragTimes times;
        auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr);
        if (!rect) return times;
        Vector2 press = rect->screenRect().center();
        times.pressedTravelling = Travelling();
        host.TouchDown(press);
        host.Frame();
        for (int i = 1; i <= carryFrames; ++i) {
            host.TouchMove(Vector2::Lerp(press, Aim(target), static_cast<float>(i) / static_cast<float>(carryFrames)));
            host.Frame();
        }
        for (int i = 0; i < holdFrames; ++i) {
            host.TouchMove(Aim(target));
            host.Frame();
        }
        times.releasedTravelling = Travelling();
        host.TouchUp(Aim(target));
        host.Frame();
        return times;
    }

    void WaitForSearch() {
        RunUntil([this] { return !board->MPathFinder() || board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING; },
                 2.0);
    }

    engine::Ref<pw::GameController> controller;
    pw::PuzzleObject* board = nullptr;
    engine::CameraRooms* rooms = nullptr;
    engine::Camera* camera = nullptr;

    std::shared_ptr<const pw::LevelFile> level;  // the fixture as the scene is built from it
};

enum class When { DuringTravel, AfterArrival, EndsAfterArrival };

const char* Name(When w) {
    switch (w) {
        case When::DuringTravel: return "made while the camera travels";
        case When::AfterArrival: return "made once the camera has arrived";
        case When::EndsAfterArrival: return "started while the camera travels, ended after it stopped";
    }
    return "";
}

TEST_F(FarBoardDragTest, APieceLandsWhereItIsLetGoWhetherTheCameraMovesOrNot) {
    // Board 2 comes with the left plank laid, so a joint can go on its middle
    // anchor before anything else is placed.
    struct Case {
        When when;
        const char* piece;
        const char* slot;  // empty for a joint
        int x, y;
    };
    const Case cases[] = {
        {When::DuringTravel, "road_horizontal", "Hoz-1-1", 0, 0},
        {When::DuringTravel, "joint", "", 1, 1},
        {When::AfterArrival, "road_horizontal", "Hoz-1-1", 0, 0},
        {When::AfterArrival, "joint", "", 1, 1},
        {When::EndsAfterArrival, "road_horizontal", "Hoz-1-1", 0, 0},
        {When::EndsAfterArrival, "joint", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + ", " + Name(c.when));
        OpenSecondBoard();
        if (HasFatalFailure()) return;
        if (c.when == When::AfterArrival) {
            ASSERT_TRUE(RunUntil([this] { return !Travelling(); }, 3.0));
        }

        pw::CreateButton* button = Button(c.piece);
        ASSERT_NE(button, nullptr);
        const int before = button->count;
        pw::Block* slot = c.slot[0] ? Slot(c.slot) : nullptr;
        pw::Anchor* anchor = c.slot[0] ? nullptr : board->GetAnchor(c.x, c.y);
        ASSERT_TRUE(slot || anchor);
        ASSERT_TRUE(!slot || !slot->isOccupied);
        ASSERT_TRUE(!anchor || anchor->joints.empty());
        const Vector2 target = (slot ? slot->transform() : anchor->transform()).position().xy();

        // Held for a whole transition, the drag outlasts the rest of the trip.
        const int hold = c.when == When::EndsAfterArrival ? static_cast<int>(rooms->transitionDuration * 60.0f) : 0;
        const DragTimes times = Drag(*button, target, 2, hold);
        WaitForSearch();

        EXPECT_EQ(times.pressedTravelling, c.when != When::AfterArrival);
        EXPECT_EQ(times.releasedTravelling, c.when == When::DuringTravel);
        EXPECT_EQ(button->count, before - 1) << "the tray counted the piece off";
        if (slot) {
            ASSERT_TRUE(slot->isOccupied) << "the bar landed in the slot it was let go over";
            ASSERT_TRUE(slot->bar);
            EXPECT_EQ(slot->bar->id, c.piece);
        } else {
            ASSERT_EQ(anchor->joints.size(), 1u) << "the joint landed on the anchor it was let go over";
            EXPECT_EQ(anchor->joints.front()->id, c.piece);
        }
    }
}

// The way a drag went wrong on far boards: a finger aimed at a slot when the drag
// began and then held still while the view glides on is over another part of the
// world by the time it lifts. The piece goes with the view, as it must: it lands
// by where the finger is at the release, here past the board's edge, so it is
// thrown away and the slot that was aimed at stays empty.
TEST_F(FarBoardDragTest, AFingerHeldStillWhileTheViewGlidesOnDropsWhereItIsAtTheRelease) {
    OpenSecondBoard();
    if (HasFatalFailure()) return;
    pw::CreateButton* button = Button("road_horizontal");
    pw::Block* slot = Slot("Hoz-1-1");
    ASSERT_TRUE(button && slot);
    const int before = button->count;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Vector2 finger = Aim(slot->transform().position().xy());

    host.TouchDown(rect->screenRect().center());
    host.Frame();
    host.TouchMove(finger);
    host.Frame();
    ASSERT_TRUE(RunUntil([this] { return !Travelling(); }, 3.0));
    host.Frame();
    pw::Construction* held = board->currentPlaceObj();
    ASSERT_NE(held, nullptr);
    // The finger's world point now, and the piece on it.
    const Vector2 under = camera->ScreenToWorldPoint(finger);
    EXPECT_NEAR(held->transform().position().x, under.x, 1e-3f);
    EXPECT_NEAR(held->transform().position().y, under.y + board->yOffset(), 1e-3f);
    EXPECT_GT(under.x - slot->transform().position().x, 1.0f) << "the view carried the finger's point on";
    EXPECT_FALSE(board->GetBounds().Contains({under.x, under.y + board->yOffset()}));

    host.TouchUp(finger);
    host.Frame();
    EXPECT_FALSE(board->currentPlaceObj()) << "the hand is empty after the drop";
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_EQ(button->count, before) << "a piece thrown away goes back to the tray";
}

// The whole board, built while the camera is still on its way: the reference
// solution placed with a finger that follows the board, then Go, wins it and the level.
TEST_F(FarBoardDragTest, TheSecondBoardBuiltDuringTheTripWinsTheLevel) {
    OpenSecondBoard();
    if (HasFatalFailure()) return;
    const auto& moves = level->solutions[1];
    ASSERT_FALSE(moves.empty());
    bool firstDuringTravel = false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const pw::SolutionMove& move = moves[i];
        pw::CreateButton* button = Button(move.piece);
        ASSERT_NE(button, nullptr) << move.piece;
        Vector2 target;
        if (move.isBar()) {
            pw::Block* slot = Slot(move.slot);
            ASSERT_NE(slot, nullptr) << move.slot;
            target = slot->transform().position().xy();
        } else {
            pw::Anchor* anchor = board->GetAnchor(move.x, move.y);
            ASSERT_NE(anchor, nullptr);
            target = anchor->transform().position().xy();
        }
        const int before = button->count;
        const DragTimes times = Drag(*button, target, 2, 0);
        if (i == 0) firstDuringTravel = times.releasedTravelling;
        EXPECT_EQ(button->count, before - 1) << move.piece << " was placed";
        WaitForSearch();
    }
    EXPECT_TRUE(firstDuringTravel) << "the first piece went down while the camera travelled";
    ASSERT_TRUE(board->canGo()) << "the road is joined";

    pw::LevelBase* base = engine::FindFirstObjectOfType<pw::LevelBase>();
    engine::Button* go = base ? base->buttonGo.Get() : nullptr;
    auto* goRect = go ? go->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    ASSERT_NE(goRect, nullptr);
    host.TouchDown(goRect->screenRect().center());
    host.Frame();
    host.TouchUp(goRect->screenRect().center());
    host.Frame();
    ASSERT_TRUE(board->isPlaying()) << "Go started the board";
    engine::Ref<pw::PuzzleObject> second(board);
    EXPECT_TRUE(RunUntil([&] { return second && second->isCompleted(); }, 30.0)) << "the stickman crossed";
    EXPECT_TRUE(RunUntil([this] { return controller && controller->levelWon(); }, 20.0));
}

// A bar laid during the trip, picked up again and moved before the camera has
// arrived: the touch finds the bar where it lies now, and the bar goes to its new slot.
TEST_F(FarBoardDragTest, ABarPickedUpAgainDuringTheTripMovesToItsNewSlot) {
    OpenSecondBoard();
    if (HasFatalFailure()) return;
    pw::CreateButton* button = Button("road_horizontal");
    pw::Block* first = Slot("Hoz-1-1");
    pw::Block* second = Slot("Hoz-1-0");
    ASSERT_TRUE(button && first && second);
    Drag(*button, first->transform().position().xy(), 2, 0);
    ASSERT_TRUE(first->isOccupied);
    pw::Bar* bar = first->bar.Get();
    ASSERT_NE(bar, nullptr);
    const int count = button->count;
    WaitForSearch();
    ASSERT_TRUE(Travelling()) << "the camera is still on its way";

    // The finger goes down on the bar itself, then carries it one row down.
    const Vector2 on = camera->WorldToScreenPoint(first->transform().position().xy());
    host.TouchDown(on);
    host.Frame();
    EXPECT_EQ(board->currentPlaceObj(), bar) << "the touch took the bar";
    EXPECT_FALSE(first->isOccupied);
    const Vector2 target = second->transform().position().xy();
    host.TouchMove(Aim(target));
    host.Frame();
    host.TouchMove(Aim(target));
    host.Frame();
    EXPECT_TRUE(Travelling());
    host.TouchUp(Aim(target));
    host.Frame();

    EXPECT_TRUE(second->isOccupied);
    EXPECT_EQ(second->bar.Get(), bar);
    EXPECT_FALSE(first->isOccupied);
    EXPECT_EQ(button->count, count) << "moving a placed piece takes nothing more from the tray";
}

}  // namespace
