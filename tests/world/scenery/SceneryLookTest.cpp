// The scenery as a player sees it, in every theme: sky, city, clouds, islands
// and water around a board's place. The frames are drawn offscreen and written
// as PNGs (into $PLANKWALK_SHOTS when set, to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameStartup.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/scenery/CameraController.h"
#include "world/scenery/CloudManager.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/scenery/ThemeLibrary.h"
#include "world/scenery/ThemeManager.h"
#include "world/scenery/WinConfettiEffect.h"
#include "world/water/WaterTemplates.h"
#include "support/CaseNames.h"

namespace {

// Gives the folder for the pictures, creating it with its parents when needed; a folder that
// already exists is no error.
std::string ShotFolder() {
    const char* env = std::getenv("PLANKWALK_SHOTS");
    // The pointer is tested before it is read, and a variable set to nothing counts as unset, so
    // both cases use the temporary folder.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                            : std::filesystem::temp_directory_path() / "plankwalk-scenery";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Each theme name is one run of the test with its own runtime, host and library. BuildLevel puts
// the scene together and leaves the camera controller in the fixture, because the test needs it
// after the level is built.
class SceneryLookTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A fixed seed makes the random choices repeat, so pictures from two runs can be compared.
        engine::Random::Seed(5);
        ASSERT_TRUE(library.LoadFolder(pw::ThemeLibrary::DefaultFolder()));
        pw::GameStartup::Run({.stages = pw::StartupStage::Templates});
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // A level of one board between two islands over the water.
    pw::ThemeManager* BuildLevel(const pw::ThemeProfile& theme) {
        engine::GameObject* board = engine::GameObject::Create("Board");
        board->transform().SetPosition({0.0f, 1.6f, 0.0f});
        board->AddComponent<engine::BoxCollider2D>()->SetSize({5.0f, 3.0f});
        // Planks where a road would be, for scale.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* plank = engine::GameObject::Create("Plank", &board->transform());
            // The four planks stand at local x -1.5, -0.5, 0.5 and 1.5, and half a unit above the
            // board's centre, which puts them at world y 2.1.
            plank->transform().SetLocalPosition({-1.5f + static_cast<float>(i), 0.5f, 0.0f});
            plank->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Load("Shapes/Plank");
        }
        camera = pw::SceneryBuilder::BuildCamera({board});
        // Room 0 is the one board handed to BuildCamera above, and its 5 by 3 collider gives the
        // size.
        camera->SetRoomSize(0, board->GetComponent<engine::BoxCollider2D>());

        engine::GameObject* water = engine::GameObject::Create("Water");
        pw::WaterTemplates::BuildWater(*water, 40.0f, 9.0f);

        pw::SceneryBuilder::BuildIsland("Island Start", {-2.0f, 2.0f},
                                        {{0.0f, 0.0f}, {-1.4f, 0.15f}, {-4.5f, 0.1f}, {-5.0f, -3.0f}, {-1.2f, -3.6f}, {-0.3f, -1.6f}});
        // This outline mirrors the first island: x changes sign and the points run in reverse,
        // which keeps both outlines turning the same way round.
        pw::SceneryBuilder::BuildIsland("Island End", {2.0f, 2.0f},
                                        {{0.0f, 0.0f}, {0.3f, -1.6f}, {1.2f, -3.6f}, {5.0f, -3.0f}, {4.5f, 0.1f}, {1.4f, 0.15f}});
        pw::SceneryLayout layout;
        layout.left = -14.0f;
        layout.right = 14.0f;
        pw::ThemeManager* manager = pw::SceneryBuilder::BuildScenery(layout, water);
        // The profile is set after building but before a frame has run, since the manager applies
        // it on its first frame.
        manager->profile = theme;
        return manager;
    }

    engine::Runtime rt;
    // The host takes the runtime by name, so it has to be declared after it: members are
    // constructed in the order they are declared.
    engine::HeadlessHost host{rt, 540, 960};
    pw::ThemeLibrary library;
    pw::CameraController* camera = nullptr;
};

TEST_P(SceneryLookTest, ThemedLevelOpensWithAFullSky) {
    const pw::ThemeProfile* theme = library.Find(GetParam());
    // Stops here when the name has no theme, before the pointer is dereferenced below.
    ASSERT_NE(theme, nullptr);
    pw::ThemeManager* manager = BuildLevel(*theme);
    camera->InstanceSwitchTarget(engine::GameObject::Find("Board"));
    // The first frame lets the manager apply the theme; the second that follows gives the scene
    // time to settle before the picture.
    host.Frame();
    host.Seconds(1.0);
    EXPECT_GE(manager->cloudManager->clouds().size(), 8u) << "the sky is full from the start";
    EXPECT_EQ(engine::Camera::main()->backgroundColor, theme->skyColor);
    // The theme's name is part of the file name, so the runs do not overwrite each other's
    // pictures.
    EXPECT_TRUE(host.SaveScreenshot(ShotFolder() + "/theme_" + GetParam() + ".png"));

    pw::WinConfettiEffect* confetti = pw::SceneryBuilder::BuildWinConfetti(engine::Camera::main()->gameObject());
    confetti->Show(false);
    // Waits 0.6 seconds so that the picture catches the confetti in the air rather than at the
    // moment it is thrown.
    host.Seconds(0.6);
    EXPECT_TRUE(host.SaveScreenshot(ShotFolder() + "/win_" + GetParam() + ".png"));
}

// The values are looked up in the library, so a new entry needs a theme of the same name in the
// default folder.
INSTANTIATE_TEST_SUITE_P(Themes, SceneryLookTest, ::testing::Values("day", "sunset", "night"),
                         case_names::ByValue{});

}  // namespace
