// The camera controller: room sizes fitted to boards, switching the framed board
// smoothly or at once, and the rooms following the two cinematics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/scenery/CameraController.h"
#include "world/scenery/SceneryBuilder.h"

namespace {

using engine::Vector2;

constexpr double FRAME = 1.0 / 60.0;

// The controller stays null until a test builds a camera, either through TwoBoards() or with
// BuildCamera() on its own boards.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A fixed portrait screen gives an aspect of 1080 / 1920 = 0.5625, on which the zoom and
        // the visible width depend.
        engine::Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Only the width matters for fitting a room, so the height is the same for every board.
    engine::GameObject* Board(const std::string& name, Vector2 at, float width) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({width, 3.0f});
        return go;
    }

    // Two boards 20 m apart, each in its own fitted room.
    void TwoBoards() {
        boards = {Board("Board 1", {0.0f, 2.0f}, 5.0f), Board("Board 2", {20.0f, 3.0f}, 5.0f)};
        controller = pw::SceneryBuilder::BuildCamera(boards);
        // Room i belongs to boards[i]; the tests rely on this when they compare currentRoomIndex()
        // with a board's index.
        for (int i = 0; i < 2; ++i)
            controller->SetRoomSize(i, boards[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider2D>());
    }

    Vector2 View() const { return engine::Camera::main()->center(); }

    engine::Runtime rt;
    std::vector<engine::GameObject*> boards;
    pw::CameraController* controller = nullptr;
};

struct RoomCase {
    float colliderWidth, width, height;
    float expectedWidth, expectedHeight;
};

TEST_F(CameraControllerTest, RoomFitsTheBoardsColliderWidth) {
    // Every row follows from one factor, 0.25 x the collider's width, which is at least 0.85. For
    // a width of 3 that is 0.75, raised to 0.85, so the room is 0.85 x 6.2 = 5.27 wide. A compact
    // board in a room up to 12 high takes its height from 11 instead of the room's own: 0.85 x 11
    // = 9.35. Above a width of 4 both sides scale from the room, so 4.5 gives 1.125 x 10 = 11.25.
    const RoomCase cases[] = {
        {4.0f, 6.2f, 10.0f, 6.2f, 11.0f},     // compact board: the greater of 9.35 and 11
        {3.0f, 6.2f, 10.0f, 5.27f, 9.35f},    // compact board: 9.35 beats 8.25
        {1.0f, 6.2f, 10.0f, 5.27f, 9.35f},
        {6.0f, 6.2f, 10.0f, 9.3f, 15.0f},     // wider than 4: 0.25 x 6 = 1.5 times the room
        {4.5f, 10.0f, 10.0f, 11.25f, 11.25f},
        {2.0f, 6.2f, 13.0f, 5.27f, 11.05f},   // a room taller than 12 scales: 0.85 beats 0.5
        {4.0f, 6.2f, 12.0f, 6.2f, 11.0f},     // 12 high is not taller than 12
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(engine::Str("S ", c.colliderWidth, ", room ", c.width, " x ", c.height));
        engine::CameraRoom room;
        room.width = c.width;
        room.height = c.height;
        // FitRoom needs no camera or controller; the centre is passed in and must come out
        // unchanged, hence the exact comparisons below.
        pw::CameraController::FitRoom(room, c.colliderWidth, {3.0f, -1.0f});
        EXPECT_NEAR(room.width, c.expectedWidth, 1e-4f);
        EXPECT_NEAR(room.height, c.expectedHeight, 1e-4f);
        EXPECT_EQ(room.x, 3.0f);
        EXPECT_EQ(room.y, -1.0f);
    }
}

TEST_F(CameraControllerTest, SetRoomSizeCentresTheRoomOnTheBoardsWorldPosition) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    // The parent at (10, 1) and the local offset (2, 0.5) put the board at (12, 1.5) in the world;
    // a room centred on the local position would end up at (2, 0.5).
    level->transform().SetPosition({10.0f, 1.0f, 0.0f});
    engine::GameObject* board = Board("Board", {}, 4.0f);
    board->transform().SetParent(&level->transform(), false);
    board->transform().SetLocalPosition({2.0f, 0.5f, 0.0f});
    controller = pw::SceneryBuilder::BuildCamera({board});

    controller->SetRoomSize(0, board->GetComponent<engine::BoxCollider2D>());

    const engine::CameraRoom& room = controller->roomsHandle->rooms[0];
    EXPECT_FLOAT_EQ(room.x, 12.0f);
    EXPECT_FLOAT_EQ(room.y, 1.5f);
    // A width of 4 gives the factor 1, so the height is 1 x 11.
    EXPECT_FLOAT_EQ(room.height, 11.0f);
}

TEST_F(CameraControllerTest, AnUnknownRoomOrAMissingColliderChangesNothing) {
    engine::GameObject* board = Board("Board", {}, 6.0f);
    controller = pw::SceneryBuilder::BuildCamera({board});
    // This is a copy, so it keeps the old size whatever the calls below do to the room.
    const engine::CameraRoom before = controller->roomsHandle->rooms[0];
    auto* collider = board->GetComponent<engine::BoxCollider2D>();
    engine::LogCapture log;

    // One board means one room, so 1 is just past the end and -1 just before the start. The two
    // messages are counted apart, since "no camera room -1" does not contain "no camera room 1".
    controller->SetRoomSize(1, collider);
    controller->SetRoomSize(-1, collider);
    controller->SetRoomSize(0, nullptr);

    const engine::CameraRoom& after = controller->roomsHandle->rooms[0];
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(log.CountContaining("no camera room 1"), 1);
    EXPECT_EQ(log.CountContaining("no camera room -1"), 1);
    EXPECT_EQ(log.CountContaining("no board collider"), 1);
}

TEST_F(CameraControllerTest, SwitchTargetFramesOnlyTheNewBoard) {
    TwoBoards();
    // Gives the camera an old target first, so the size of 1 below proves that switching replaces
    // the target instead of adding to it.
    controller->InstanceSwitchTarget(boards[0]);
    controller->SwitchTarget(boards[1]);

    const auto& targets = controller->cinematicCamera->targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].target.Get(), boards[1]);
    EXPECT_EQ(targets[0].horizontalInfluence, 1.0f);
    EXPECT_EQ(targets[0].verticalInfluence, 1.0f);
    EXPECT_EQ(targets[0].offset, Vector2{});
    EXPECT_EQ(controller->roomsHandle->currentRoomIndex(), 1);
}

TEST_F(CameraControllerTest, SwitchTargetTravelsWhileInstanceSwitchTargetIsThereAtOnce) {
    TwoBoards();
    controller->InstanceSwitchTarget(boards[0]);
    rt.Tick(FRAME);
    EXPECT_NEAR(View().x, 0.0f, 1e-3f);
    EXPECT_NEAR(View().y, 2.0f, 1e-3f);

    // Between boards the view travels for the rooms' transition.
    controller->SwitchTarget(boards[1]);
    rt.Tick(FRAME);
    EXPECT_GT(View().x, 0.0f);
    // Two of the 20 m between the boards: an instant jump would fail here, and so would a view
    // that had not moved at all in the check before.
    EXPECT_LT(View().x, 2.0f) << "one frame into the transition";
    // Half the transition after that first frame, the view has to be well under way but not yet
    // there.
    rt.Advance(controller->roomsHandle->transitionDuration * 0.5);
    EXPECT_GT(View().x, 2.0f);
    EXPECT_LT(View().x, 18.0f);
    // A whole transition more is sure to pass the end, however the time was split into frames.
    rt.Advance(controller->roomsHandle->transitionDuration);
    EXPECT_NEAR(View().x, 20.0f, 1e-2f);
    EXPECT_NEAR(View().y, 3.0f, 1e-2f);

    // Back at once: the view is on the board before the next frame is drawn.
    controller->InstanceSwitchTarget(boards[0]);
    // No tick runs between the switch and these checks, so the call itself has to move the camera.
    EXPECT_NEAR(View().x, 0.0f, 1e-3f);
    EXPECT_NEAR(View().y, 2.0f, 1e-3f);
    const engine::CameraRoom& room = controller->roomsHandle->rooms[0];
    // The expected zoom is worked out from the fitted room, the rig's base size and the screen's
    // aspect, not written as a number, so it follows changes to the room sizes.
    float size = engine::CameraRooms::SizeFor(room, controller->cinematicCamera->baseOrthographicSize(),
                                              engine::Camera::main()->aspect());
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, size, 1e-3f) << "zoomed to the room at once too";
    // A leftover from the earlier transition would pull the view back towards board 2 on this
    // frame.
    rt.Tick(FRAME);
    EXPECT_NEAR(View().x, 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, ABoardOutsideEveryRoomIsFramedWithoutARoom) {
    TwoBoards();
    // The rooms lie around x = 0 and x = 20, so a board at 100 is in neither; the message is
    // logged, yet the view still goes there.
    engine::GameObject* stray = Board("Stray", {100.0f, 0.0f}, 4.0f);
    engine::LogCapture log;
    controller->InstanceSwitchTarget(stray);
    EXPECT_EQ(log.CountContaining("is in no camera room"), 1);
    EXPECT_NEAR(View().x, 100.0f, 1e-3f);
}

// The events as the level controller sees them, with the rooms' state at each.
TEST_F(CameraControllerTest, RoomsAreOnOnlyBetweenTheTwoCinematics) {
    TwoBoards();
    std::vector<std::string> seen;
    // The inner lambda copies what, because the parameter is gone when the event fires, and refers
    // to seen, which outlives both cinematics.
    auto note = [&](const char* what) {
        return [&seen, what, this] {
            seen.push_back(std::string(what) + (controller->roomsHandle->enabled() ? " rooms on" : " rooms off"));
        };
    };
    controller->beginCinematic->started.Add(note("begin started"));
    controller->beginCinematic->finished.Add(note("begin finished"));
    controller->endCinematic->started.Add(note("end started"));
    controller->endCinematic->finished.Add(note("end finished"));

    ASSERT_TRUE(controller->StartBeginCinematic());
    // The extra 0.1 s carries the clock past the end, so finished has fired before the next
    // cinematic starts.
    rt.Advance(controller->beginCinematic->duration() + 0.1);
    ASSERT_TRUE(controller->StartEndCinematic());
    rt.Advance(controller->endCinematic->duration() + 0.1);

    // The rooms must already be switched when a listener hears the event: on at "begin finished",
    // off at "end started". They stay off after the end cinematic.
    const std::vector<std::string> expected = {"begin started rooms off", "begin finished rooms on",
                                               "end started rooms off", "end finished rooms off"};
    EXPECT_EQ(seen, expected);
}

TEST_F(CameraControllerTest, LevelOpensOnTheFirstBoardAfterTheBeginCinematic) {
    TwoBoards();
    // As the level controller wires it at level start.
    bool open = false;
    // Without the switch in this listener nothing in the test would choose the first board as the
    // target.
    controller->beginCinematic->finished.Add([&] {
        controller->InstanceSwitchTarget(boards[0]);
        open = true;
    });
    controller->StartBeginCinematic();
    rt.Tick(FRAME);
    // The goal's board is the last one, Board 2 at x = 20.
    EXPECT_NEAR(View().x, 20.0f, 1e-3f) << "the cinematic opens on the goal's board";

    // Allows for the cinematic and then a full room transition, so the check holds even if the
    // view travels to the board.
    rt.Advance(controller->beginCinematic->duration() + controller->roomsHandle->transitionDuration + 0.1);
    EXPECT_TRUE(open);
    EXPECT_NEAR(View().x, 0.0f, 1e-2f);
    EXPECT_NEAR(View().y, 2.0f, 1e-2f);
    EXPECT_EQ(controller->roomsHandle->currentRoomIndex(), 0);
}

TEST_F(CameraControllerTest, TheEndViewHoldsEveryBoardWhole) {
    // Three boards as a level lays them out, 8 m apart: while the end cinematic
    // holds its wide view, both banks of the outer boards are on the screen.
    boards = {Board("Board 1", {1.0f, 0.0f}, 2.0f), Board("Board 2", {8.0f, 0.0f}, 4.0f),
              Board("Board 3", {16.0f, 0.0f}, 4.0f)};
    controller = pw::SceneryBuilder::BuildCamera(boards);
    for (int i = 0; i < 3; ++i)
        controller->SetRoomSize(i, boards[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider2D>());
    // The cinematic starts from the last board, so the wide view has to be reached from there.
    controller->InstanceSwitchTarget(boards[2]);
    rt.Tick(FRAME);

    ASSERT_TRUE(controller->StartEndCinematic());
    const engine::CinematicPoint& wide = controller->endCinematic->points.at(0);
    // Halfway through the hold the travel is over and the next move has not begun, so the camera
    // is at rest on the wide view.
    rt.Advance(wide.travelDuration + wide.holdDuration * 0.5);

    engine::Camera* camera = engine::Camera::main();
    engine::Rect view = engine::Camera::ViewRectAt(camera->center(), camera->orthographicSize, camera->aspect());
    const float room = pw::SceneryBuilder::ROOM_WIDTH;
    // With the check below, the view must cover the 15 m between the outer boards' centres plus
    // half a ROOM_WIDTH on either side.
    EXPECT_LE(view.xMin(), 1.0f - room * 0.5f) << "the first board's start bank is cut off";
    EXPECT_GE(view.xMax(), 16.0f + room * 0.5f) << "the last board's goal bank is cut off";
}

TEST_F(CameraControllerTest, CinematicsMissingAreReportedNotPlayed) {
    // Built by hand, since SceneryBuilder would supply the cinematics that have to be missing
    // here. The rig is added before the controller, which finds it without being told.
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->AddComponent<engine::Camera>();
    go->AddComponent<engine::CameraRig>();
    auto* bare = go->AddComponent<pw::CameraController>();
    engine::LogCapture log;
    // The level must learn that nothing will play, because a cinematic that never starts never
    // raises finished.
    EXPECT_FALSE(bare->StartBeginCinematic());
    EXPECT_FALSE(bare->StartEndCinematic());
    EXPECT_EQ(log.CountContaining("no begin cinematic"), 1);
    EXPECT_EQ(log.CountContaining("no end cinematic"), 1);
    EXPECT_NE(bare->cinematicCamera.Get(), nullptr) << "the rig on its own object is found";
}

}  // namespace
