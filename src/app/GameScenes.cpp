#include "app/GameScenes.h"

#include "app/ShellScenes.h"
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
    RegisterShellScenes();
    return true;
}

std::string StartSceneName() { return engine::SceneManager::Exists("Boot") ? "Boot" : "Sandbox"; }

}  // namespace pw
