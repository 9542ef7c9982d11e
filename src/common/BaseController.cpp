#include "common/BaseController.h"

#include "engine/core/Transform.h"

namespace pw {

void BaseController::Awake() { IsDestroyed = false; }

void BaseController::Start() {}

void BaseController::OnDestroy() { IsDestroyed = true; }

void BaseController::InvokeAction(const std::function<void()>& action) {
    if (action) action();
}

void BaseController::InvokeAction(const std::vector<std::function<void()>>& actions) {
    for (const auto& a : actions) {
        if (a) a();
    }
}

void BaseController::RemoveAllChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) engine::Destroy(&parent->GetChild(i)->gameObject());
}

engine::GameObject* BaseController::InstantiatePrefab(const std::string& resources) {
    return engine::Templates::Instantiate(resources);
}

}  // namespace pw
