// The camera rig: following targets, rooms and their transitions, cinematics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// The tests build a small scene, let game time pass and compare the camera's centre with positions
// worked out by hand. The rig turns its weighted targets into a camera position, CameraRooms on
// the same object confines that view to a room, and a CameraCinematic takes the camera over until
// it finishes. Tick runs a single frame of the given seconds, here a sixtieth, while Advance lets
// a longer stretch pass. Tests that need exact positions after one frame first set
// followSmoothness to 0.
constexpr double FRAME = 1.0 / 60.0;

// The runtime is a member, so it exists before SetUp creates objects. The camera and rig share one
// object, and the board is a plain object that becomes a target only when a test adds it.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(1080, 1920);  // aspect 0.5625
        GameObject* go = GameObject::Create("Camera Rig");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        // The size is half the view's height: 2 * 4 = 8 high, and 8 * 0.5625 = 4.5 wide. The half
        // extents 2.25 and 4 recur in the expected positions below.
        camera->orthographicSize = 4;  // view 4.5 x 8
        rig = go->AddComponent<CameraRig>();
        board = GameObject::Create("Board");
    }
    Vector2 CameraAt() const { return camera->center(); }
    void ExpectAt(Vector2 p, float tolerance = 1e-3f) const {
        EXPECT_NEAR(CameraAt().x, p.x, tolerance);
        EXPECT_NEAR(CameraAt().y, p.y, tolerance);
    }
    // The small margin absorbs float rounding when the view is pressed exactly against a room's
    // edge.
    static bool Inside(Rect view, Rect room) {
        const float e = 1e-4f;
        return view.xMin() >= room.xMin() - e && view.xMax() <= room.xMax() + e && view.yMin() >= room.yMin() - e &&
               view.yMax() <= room.yMax() + e;
    }

    Runtime rt;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    GameObject* board = nullptr;
};

TEST_F(CameraRigTest, FollowsItsTargetSmoothlyOrCentresAtOnce) {
    board->transform().SetLocalPosition({10, 2, 0});
    rig->AddCameraTarget(board);
    rt.Tick(FRAME);
    Vector2 first = CameraAt();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 10.0f);  // damped: on its way, not there
    // Damping closes in on the target gradually, so the check after two seconds allows a wider
    // tolerance than the default.
    rt.Advance(2.0);
    ExpectAt({10, 2}, 1e-2f);

    board->transform().SetLocalPosition({-5, 0, 0});
    // No frame runs between this call and the check: centring moves the camera itself, without
    // waiting for the next update.
    rig->CenterOnTargets();
    ExpectAt({-5, 0});
}

TEST_F(CameraRigTest, AZoomSetOnTheCameraBecomesTheRigsBaseSize) {
    rig->AddCameraTarget(board);
    rt.Tick(FRAME);
    // The rig has already run a frame at size 4, so this is a change from outside. The rig must
    // adopt it as its new base and not write the 4 back.
    camera->orthographicSize = 6;
    rt.Advance(1.0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
    EXPECT_FLOAT_EQ(rig->baseOrthographicSize(), 6.0f);
}

TEST_F(CameraRigTest, InfluencesWeightTheTargetsPerAxis) {
    rig->followSmoothness = 0;
    GameObject* key = GameObject::Create("Key");
    board->transform().SetLocalPosition({0, 0, 0});
    key->transform().SetLocalPosition({8, 6, 0});
    rig->AddCameraTarget(board);
    rig->AddCameraTarget(key, 1.0f, 0.0f);  // pulls sideways only
    rt.Tick(FRAME);
    // Each axis is averaged with its own weights: x is (0 * 1 + 8 * 1) / 2 = 4, while y is (0 * 1
    // + 6 * 0) / 1 = 0.
    ExpectAt({4, 0});

    EXPECT_TRUE(rig->RemoveCameraTarget(key));
    // Removing a target that is no longer in the list is harmless and reports false.
    EXPECT_FALSE(rig->RemoveCameraTarget(key));
    rt.Tick(FRAME);
    ExpectAt({0, 0});

    // A target added over a second pulls the view over gradually, and fades out the same way.
    rig->AddCameraTarget(key, 1.0f, 0.0f, 1.0f);
    // Halfway through the fade a weight of 0.5 would put x at 8 * 0.5 / 1.5, about 2.67, between
    // the start at 0 and the full 4. The bounds stay loose so as not to fix the shape of the fade.
    rt.Advance(0.5);
    EXPECT_GT(CameraAt().x, 1.0f);
    EXPECT_LT(CameraAt().x, 3.0f);
    rt.Advance(0.6);
    ExpectAt({4, 0});
    EXPECT_TRUE(rig->RemoveCameraTarget(key, 1.0f));
    rt.Advance(1.1);
    ExpectAt({0, 0});
    // A target removed with a fade leaves the list once its fade is over, so only the board
    // remains.
    EXPECT_EQ(rig->targets().size(), 1u);

    // Without targets the camera stays where it is.
    rig->RemoveAllCameraTargets();
    rt.Advance(0.5);
    ExpectAt({0, 0});
}

TEST_F(CameraRigTest, ViewStaysInsideTheRoomThatHoldsTheTarget) {
    auto* rooms = rig->gameObject().AddComponent<CameraRooms>();
    // A room is given by name, centre x, centre y, width and height, so this one spans x -10..10
    // and y -6..6.
    rooms->rooms.push_back({"board1", 0, 0, 20, 12});
    board->transform().SetLocalPosition({9, 5, 0});  // near the room's top-right corner
    rig->AddCameraTarget(board);
    rig->CenterOnTargets();
    rt.Advance(3.0);
    EXPECT_EQ(rooms->currentRoomIndex(), 0);
    EXPECT_TRUE(Inside(camera->viewRect(), rooms->rooms[0].bounds()));
    // The view's centre can go no further than the room's edge less half the view: 10 - 2.25 =
    // 7.75 and 6 - 4 = 2, short of the target at (9, 5).
    ExpectAt({10 - 2.25f, 6 - 4}, 1e-2f);  // pressed into the corner

    // A room narrower than the view centres the view on it along that axis.
    rooms->rooms[0].width = 3;
    // The room now spans only x -1.5..1.5, so the target moves to x 1 to remain inside it. A view
    // 4.5 wide cannot fit in 3, so x goes to the room's centre, while y is still clamped to 2.
    board->transform().SetLocalPosition({1, 5, 0});
    rt.Advance(2.0);
    EXPECT_EQ(rooms->currentRoomIndex(), 0);
    ExpectAt({0, 2}, 1e-2f);
}

TEST_F(CameraRigTest, EnteringAnotherRoomRunsTheTransition) {
    auto* rooms = rig->gameObject().AddComponent<CameraRooms>();
    rooms->transitionDuration = 1.0f;
    rooms->rooms.push_back({"board1", 0, 0, 12, 10});
    rooms->rooms.push_back({"board2", 30, 0, 12, 10});
    std::vector<std::string> log;
    // Both events pass the room being entered first and the room being left second.
    rooms->onStartedTransition += [&](int to, int from) { log.push_back("started " + std::to_string(to) + " from " + std::to_string(from)); };
    rooms->onFinishedTransition += [&](int to, int from) { log.push_back("finished " + std::to_string(to) + " from " + std::to_string(from)); };

    rig->AddCameraTarget(board);
    rig->CenterOnTargets();
    rt.Tick(FRAME);
    // Waiting longer than the one second transition lets the camera settle in the first room, so
    // the cleared log holds only what the switch causes.
    rt.Advance(1.1);
    ASSERT_EQ(rooms->currentRoomIndex(), 0);
    log.clear();

    // Switch the target to the next board and enter its room.
    GameObject* next = GameObject::Create("Board 2");
    next->transform().SetLocalPosition({30, 0, 0});
    rig->RemoveAllCameraTargets();
    rig->AddCameraTarget(next);
    // EnterRoom starts the transition itself: the started event is already in the log before
    // another frame runs.
    ASSERT_TRUE(rooms->EnterRoom(rooms->FindRoom({30, 0})));
    EXPECT_EQ(log, (std::vector<std::string>{"started 1 from 0"}));

    rt.Advance(0.5);
    EXPECT_TRUE(rooms->transitionInProgress());
    // Half a second in, the camera is somewhere between 0 and 30. The wide bounds leave the easing
    // open.
    EXPECT_GT(CameraAt().x, 5.0f);
    EXPECT_LT(CameraAt().x, 25.0f);
    // This brings the total to 1.05 seconds, just past the duration of 1, so the finished event
    // must have come exactly once.
    rt.Advance(0.55);
    EXPECT_FALSE(rooms->transitionInProgress());
    EXPECT_EQ(log, (std::vector<std::string>{"started 1 from 0", "finished 1 from 0"}));
    ExpectAt({30, 0}, 1e-3f);

    // Walking the target into the first room again travels back on its own.
    next->transform().SetLocalPosition({2, 0, 0});
    // One frame is enough for the rooms to see that the target at x 2 lies in the first room,
    // which spans -6..6. EnterRoom is not called this time.
    rt.Tick(FRAME);
    EXPECT_EQ(rooms->currentRoomIndex(), 0);
    EXPECT_EQ(log.back(), "started 0 from 1");
}

TEST_F(CameraRigTest, RoomsSwitchedOffFreeTheViewAndSwitchedOnBringItBack) {
    rig->followSmoothness = 0;
    auto* rooms = rig->gameObject().AddComponent<CameraRooms>();
    rooms->transitionDuration = 0.5f;
    rooms->rooms.push_back({"board1", 0, 0, 10, 10});
    board->transform().SetLocalPosition({4, 0, 0});
    rig->AddCameraTarget(board);
    rt.Advance(1.0);
    EXPECT_NEAR(CameraAt().x, 5 - 2.25f, 1e-3f);

    // While the rooms are off nothing holds the view at 5 - 2.25 = 2.75, so the next frame follows
    // the target out to 4.
    rooms->SetEnabled(false);
    rt.Tick(FRAME);
    EXPECT_NEAR(CameraAt().x, 4.0f, 1e-3f);

    int started = 0;
    // Added only now, so the room's first entry is not counted.
    rooms->onStartedTransition += [&](int, int) { ++started; };
    rooms->SetEnabled(true);
    rt.Tick(FRAME);
    // Switching the rooms back on eases the view into the room with a transition instead of
    // jumping there.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(rooms->transitionInProgress());
    rt.Advance(0.6);
    EXPECT_NEAR(CameraAt().x, 5 - 2.25f, 1e-3f);
}

TEST_F(CameraRigTest, RoomZoomFitsTheViewToTheRoom) {
    struct Case {
        RoomZoom zoom;
        float expectedSize;
    };
    // A 9 x 10 room; at aspect 0.5625 the width allows size 8, the height 5.
    const Case cases[] = {{RoomZoom::None, 4.0f}, {RoomZoom::Cover, 5.0f}, {RoomZoom::Contain, 8.0f}};
    // None keeps the base size passed in. Cover takes the smaller limit, so the 5.625 x 10 view
    // stays within the room; Contain takes the larger, so the 9 x 16 view shows the whole room.
    for (const Case& c : cases) {
        CameraRoom room{"r", 0, 0, 9, 10, c.zoom};
        EXPECT_NEAR(CameraRooms::SizeFor(room, 4.0f, 0.5625f), c.expectedSize, 1e-4f);
    }
    auto* rooms = rig->gameObject().AddComponent<CameraRooms>();
    // With no transition time the zoom is free to settle at once. This half checks that the rig
    // applies the size worked out by SizeFor to the real camera.
    rooms->transitionDuration = 0;
    rooms->rooms.push_back({"r", 0, 0, 9, 10, RoomZoom::Cover});
    rig->AddCameraTarget(board);
    rt.Advance(2.0);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-2f);
    EXPECT_TRUE(Inside(camera->viewRect(), rooms->rooms[0].bounds()));
}

TEST_F(CameraRigTest, CinematicRaisesStartedThenFinishedAndHandsBackToTheTargets) {
    rig->followSmoothness = 0;
    rig->AddCameraTarget(board);  // at the origin
    rt.Tick(FRAME);

    auto* cinematic = GameObject::Create("Begin Cinematic")->AddComponent<CameraCinematic>();
    cinematic->rig = rig;
    cinematic->AddPoint({20, 0}, 1.0f, 0.5f);
    // AddPoint returns a reference to the stored point, so its zoom can be set in place. Zoom
    // scales the base size: 4 * 0.5 = 2.
    cinematic->AddPoint({20, 10}, 0.5f, 0.5f).zoom = 0.5f;
    cinematic->endDuration = 1.0f;
    // Travel and hold times add up, with the way back last: 1 + 0.5, then 0.5 + 0.5, then 1, which
    // makes 3.5.
    EXPECT_FLOAT_EQ(cinematic->duration(), 3.5f);

    std::vector<std::string> events;
    cinematic->started += [&] { events.push_back("started"); };
    cinematic->finished += [&] { events.push_back("finished"); };
    ASSERT_TRUE(cinematic->Play());
    // The started event is raised inside Play, before a frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(rig->cinematicPlaying());

    // The first point is held from 1.0 to 1.5 seconds and the second from 2.0 to 2.5, so the
    // checks at 1.2 and 2.2 find the camera standing still.
    rt.Advance(1.2);  // holding on the first point
    ExpectAt({20, 0});
    rt.Advance(1.0);  // holding on the second, zoomed in
    ExpectAt({20, 10});
    EXPECT_NEAR(camera->orthographicSize, 2.0f, 1e-4f);
    EXPECT_EQ(events.size(), 1u);

    // At 4.1 seconds the cinematic is over, and both the position and the size are back to what
    // the targets and the base size ask for.
    rt.Advance(1.9);  // past the way back
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    EXPECT_FALSE(rig->cinematicPlaying());
    ExpectAt({0, 0});
    EXPECT_NEAR(camera->orthographicSize, 4.0f, 1e-4f);
}

TEST_F(CameraRigTest, StartingACinematicStopsTheOneRunning) {
    auto* first = GameObject::Create("Begin")->AddComponent<CameraCinematic>();
    auto* second = GameObject::Create("End")->AddComponent<CameraCinematic>();
    first->AddPoint({5, 0});
    second->AddPoint({-5, 0});
    std::vector<std::string> events;
    first->finished += [&] { events.push_back("first finished"); };
    second->started += [&] { events.push_back("second started"); };
    ASSERT_TRUE(first->Play());  // finds the rig in the scene
    rt.Advance(0.5);
    ASSERT_TRUE(second->Play());
    // The running cinematic raises its finished event before the new one raises started, both
    // within the second Play call. Listeners of the first can therefore clean up before the second
    // begins.
    EXPECT_EQ(events, (std::vector<std::string>{"first finished", "second started"}));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
}

}  // namespace
