/*
 * Registers the non-level scenes by name and picks the one a plain start opens, falling back to
 * the sandbox.
 */
#include "app/GameScenes.h"

#include "app/ShellScenes.h"
#include "dev/DemoScene.h"
#include "dev/PopupShowcase.h"
#include "dev/SandboxScene.h"
#include "dev/SkinSheet.h"
#include "engine/core/SceneManager.h"

namespace pw {

bool RegisterGameScenes(const GameSetup& setup) {
    RegisterDemoScene();
    // A failure here stops before the scenes below are registered.
    if (!RegisterSandboxScene(setup)) return false;
    RegisterPopupShowcase();
    RegisterSkinSheet();
    RegisterShellScenes();
    return true;
}

std::string StartSceneName() { return engine::SceneManager::Exists("Boot") ? "Boot" : "Sandbox"; }

}  // namespace pw
