#include "app/BootController.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"

namespace pw {

void BootController::Start() {
    BaseController::Start();
    StartRoutine(Boot());
}

engine::Routine BootController::Boot() {
    // The root's own first frame (settings, start counting, the service check) comes first.
    co_await engine::WaitForEndOfFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
    if (!load) co_return;
    co_await engine::WaitFor(load);
}

}  // namespace pw
