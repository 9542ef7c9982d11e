#include "app/GameScenes.h"

#include "dev/SandboxScene.h"
#include "common/art/GameArt.h"
#include "data/ContentDatabase.h"
#include "dev/DemoScene.h"
#include "dev/PopupShowcase.h"
#include "engine/core/SceneManager.h"
#include "level/LevelScene.h"
#include "world/pickups/PickupTemplates.h"
#include "world/water/WaterTemplates.h"

namespace pw {

bool RegisterGameScenes(const GameSetup& setup) {
    GameArt::Register();
    RegisterDemoScene();
    // The world's templates: goal, key and their effects; the water, its splash and creatures.
    PickupTemplates::Register();
    WaterTemplates::Register();
    if (!RegisterSandboxScene(setup)) return false;
    if (!LevelScene::RegisterAll(ContentDatabase::Instance())) return false;
    RegisterPopupShowcase();
    return true;
}

// Until the boot, loading and lobby scenes exist, a plain start opens the first level.
std::string StartSceneName() { return engine::SceneManager::Exists("Level1") ? "Level1" : "Sandbox"; }

}  // namespace pw
