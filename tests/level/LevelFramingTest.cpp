// Every board of every level opens with the whole crossing in view: the stickman
// standing at its start and the goal at its end lie inside the camera's view once
// the camera has come to the board and play is open. (On most boards the
// stickman used to start half off the left edge.)
#include "level/LevelTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/Rect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelCatalogue.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "puzzle/PuzzleObject.h"
#include "world/character/Character.h"
#include "world/pickups/CheckPoint.h"
#include "world/scenery/CameraController.h"

namespace {

// What the player sees of an object: its colliders and pictures, world units.
engine::Rect Extent(engine::GameObject& object) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const engine::Rect& r) {
        if (r.width <= 0.0f && r.height <= 0.0f) return;
        x0 = std::min(x0, r.xMin());
        y0 = std::min(y0, r.yMin());
        x1 = std::max(x1, r.xMax());
        y1 = std::max(y1, r.yMax());
    };
    for (auto* c : object.GetComponentsInChildren<engine::Collider2D>()) add(c->bounds());
    for (auto* s : object.GetComponentsInChildren<engine::SpriteRenderer>()) add(s->bounds());
    return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

std::string Describe(const engine::Rect& r) {
    return engine::Str("[", r.xMin(), "..", r.xMax(), "] x [", r.yMin(), "..", r.yMax(), "]");
}

class LevelFramingTest : public LevelSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelFramingTest, EveryBoardOpensWithTheStickmanAndTheGoalInView) {
    const std::string name = GetParam();
    const pw::LevelFile* file = pw::LevelScene::File(name);
    ASSERT_NE(file, nullptr) << name;
    for (std::size_t i = 0; i < file->boards.size(); ++i) {
        Saved().currentStage = static_cast<int>(i);
        pw::GameController* controller = Load(name);
        ASSERT_NE(controller, nullptr);
        engine::Ref<pw::GameController> ref(controller);
        ASSERT_TRUE(RunUntil([&] {
            auto* rooms = engine::FindFirstObjectOfType<engine::CameraRooms>();
            return ref && ref->playOpen() && ref->currentPuzzleIndex() == static_cast<int>(i) && rooms &&
                   !rooms->transitionInProgress();
        }, 20.0)) << name << " board " << i + 1 << ": play never opened with the camera at rest";
        engine::Camera* camera = engine::Camera::main();
        pw::PuzzleObject* board = ref->CurrentPuzzle();
        pw::Character* man = ref->character.Get();
        ASSERT_TRUE(camera && board && man);
        pw::CheckPoint* goal = board->checkPoint();
        ASSERT_NE(goal, nullptr) << name << " board " << i + 1;
        const engine::Rect view = camera->viewRect();
        const engine::Rect stickman = Extent(man->gameObject());
        const engine::Rect flag = Extent(goal->gameObject());
        EXPECT_TRUE(Inside(stickman, view)) << name << " board " << i + 1 << ": the stickman " << Describe(stickman)
                                            << " is not inside the view " << Describe(view);
        EXPECT_TRUE(Inside(flag, view)) << name << " board " << i + 1 << ": the goal " << Describe(flag)
                                        << " is not inside the view " << Describe(view);
        // Nor is the board drawn smaller than it must be: the view is at most a metre
        // wider than the crossing and its framing margins (a ten-wide board once got
        // 17 m of view for a 14 m crossing, and was hard to aim on).
        const float crossing = std::max(flag.xMax(), stickman.xMax()) - std::min(flag.xMin(), stickman.xMin());
        EXPECT_LE(view.width, crossing + 2.0f * pw::CameraController::FRAME_MARGIN + 1.0f)
            << name << " board " << i + 1 << ": the view " << Describe(view) << " is much wider than the crossing ("
            << crossing << " m)";
    }
}

// The level names, read the way the game reads them, at test registration.
std::vector<std::string> LevelNames() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    const std::string assets = env && *env ? env : "assets";
    std::vector<std::string> names;
    for (const std::string& path : pw::LevelCatalogue::LevelFiles(assets + "/levels")) {
        const std::string stem = std::filesystem::path(path).stem().string();
        if (!pw::LevelFile::IsPlaceholder(stem)) names.push_back(stem);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFramingTest, ::testing::ValuesIn(LevelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
