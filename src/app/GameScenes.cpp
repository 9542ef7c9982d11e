#include "app/GameScenes.h"

#include "dev/DemoScene.h"
#include "dev/PopupShowcase.h"
#include "dev/SandboxScene.h"
#include "engine/core/SceneManager.h"

namespace pw {

bool RegisterGameScenes(const GameSetup& setup) {
    RegisterDemoScene();
    if (!RegisterSandboxScene(setup)) return false;
    RegisterPopupShowcase();
    return true;
}

// Until the boot, loading and lobby scenes exist, a plain start opens the first level.
std::string StartSceneName() { return engine::SceneManager::Exists("Level1") ? "Level1" : "Sandbox"; }

}  // namespace pw
