#include "app/GameScenes.h"

#include "app/SandboxScene.h"
#include "engine/backend/DemoScene.h"

namespace pw {

bool RegisterGameScenes(const GameSetup& setup) {
    engine::RegisterDemoScene();
    if (!RegisterSandboxScene(setup)) return false;
    return true;
}

// Until the boot, loading and lobby scenes exist, a plain start opens the demo.
std::string StartSceneName() { return "Demo"; }

}  // namespace pw
