#include "app/GameScenes.h"

#include "app/ShellScenes.h"
#include "dev/DemoScene.h"
#include "dev/PopupShowcase.h"
#include "dev/SandboxScene.h"
#include "engine/core/SceneManager.h"

namespace pw {

bool RegisterGameScenes(const GameSetup& setup) {
    RegisterDemoScene();
    if (!RegisterSandboxScene(setup)) return false;
    RegisterPopupShowcase();
    RegisterShellScenes();
    return true;
}

std::string StartSceneName() { return engine::SceneManager::Exists("Boot") ? "Boot" : "Sandbox"; }

}  // namespace pw
