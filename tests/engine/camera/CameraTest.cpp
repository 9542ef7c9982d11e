// The camera's view and its world <-> screen conversions.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

// These tests check the view rectangle, the conversions between world and screen, and the choice
// of the main camera. The fixture puts a tagged camera at (3, 4) with size 8 on a 1080 x 1920
// screen, and the expected numbers follow from these values. The screen size is set through a
// static call and outlives a test, so it is set before and restored after each one.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(1080, 1920);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetLocalPosition({3, 4, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 8;
    }
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }
    Runtime rt;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewIsCentredOnTheCameraAndSizedByTheScreen) {
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
    Rect view = camera->viewRect();
    EXPECT_NEAR(view.height, 16.0f, 1e-5f);
    EXPECT_NEAR(view.width, 9.0f, 1e-5f);
    EXPECT_NEAR(view.center().x, 3.0f, 1e-5f);
    EXPECT_NEAR(view.center().y, 4.0f, 1e-5f);
    // The size is half the height, so the view is 16 units high and 16 * 0.5625 = 9 wide. One unit
    // then covers 1920 / 16 = 120 pixels.
    EXPECT_NEAR(camera->pixelsPerUnit(), 120.0f, 1e-4f);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    struct Case {
        Vector2 world;
        Vector2 screen;
    };
    // The view spans x -1.5..7.5 and y -4..12; screen y points down from the top.
    const Case cases[] = {
        {{3, 4}, {540, 960}},     // centre
        {{-1.5f, 12}, {0, 0}},    // top-left corner
        {{7.5f, -4}, {1080, 1920}},  // bottom-right corner
        {{4, 3}, {660, 1080}},    // one unit right and down
        {{20, 30}, {2580, -2160}},  // off screen converts too
    };
    // For world (4, 3) the screen x is (4 + 1.5) * 120 = 660 and y is (12 - 3) * 120 = 1080.
    // Nothing is clamped, so (20, 30) gives a negative y and still converts back.
    for (const Case& c : cases) {
        Vector2 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        Vector2 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    }
}

TEST_F(CameraTest, AScreenResizeChangesTheViewWidthAndTheConversion) {
    // A landscape window: the same height of world, more of it sideways.
    Camera::SetScreenSize(1600, 900);
    EXPECT_EQ(Screen::width(), 1600);
    // The size fixes the height at 16 units and the width follows the aspect: 16 * 16 / 9, about
    // 28.4.
    EXPECT_NEAR(camera->viewSize().x, 16.0f * 16.0f / 9.0f, 1e-4f);
    Vector2 centre = camera->WorldToScreenPoint({3, 4});
    EXPECT_NEAR(centre.x, 800.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 450.0f, 1e-2f);
    Vector2 top = camera->ScreenToWorldPoint({800, 0});
    EXPECT_NEAR(top.x, 3.0f, 1e-4f);
    EXPECT_NEAR(top.y, 12.0f, 1e-4f);
    // The renderer's matrix and the point conversion agree.
    Vector2 viaMatrix = camera->worldToScreen().Apply({5, 1});
    // If these two drifted apart, things would be drawn in one place and pointed at in another.
    Vector2 viaPoint = camera->WorldToScreenPoint({5, 1});
    EXPECT_FLOAT_EQ(viaMatrix.x, viaPoint.x);
    EXPECT_FLOAT_EQ(viaMatrix.y, viaPoint.y);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    GameObject* other = GameObject::Create("Other Camera");
    Camera* untagged = other->AddComponent<Camera>();
    // The fixture's camera wins by its tag. The untagged one serves only as a fallback while the
    // tagged one is disabled.
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    // Deactivating the object rules its camera out just as disabling the component does. With no
    // camera left, main gives null, which callers must expect.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
