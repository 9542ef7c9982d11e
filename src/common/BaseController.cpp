/*
 * Implements the lifecycle hooks and static helpers that controllers share. The root lookup keeps
 * one process-wide cached handle, and the other helpers hold no state.
 */
#include "common/BaseController.h"

#include "common/IRootController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace pw {
namespace {

// A weak handle, so a root destroyed with its runtime (or by a test) is looked up again.
engine::Ref<engine::Component>& CachedRoot() {
    static engine::Ref<engine::Component> cached;
    return cached;
}

}  // namespace

IRootController* BaseController::MainController() {
    engine::Ref<engine::Component>& cached = CachedRoot();
    // The handle is stored as a Component, so the interface is recovered by a cast on each call.
    if (engine::Component* root = cached.Get()) return dynamic_cast<IRootController*>(root);
    if (!engine::Runtime::Exists()) return nullptr;
    IRootController* found = engine::FindFirstObjectOfType<IRootController>();
    // When nothing was found this stores null, so the next call searches again.
    cached = dynamic_cast<engine::Component*>(found);
    return found;
}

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
    // Counting upwards works because destruction waits for the end of the frame: the child count
    // and indices stay put during the loop.
    for (int i = 0; i < parent->childCount(); ++i) engine::Destroy(&parent->GetChild(i)->gameObject());
}

engine::GameObject* BaseController::InstantiatePrefab(const std::string& resources) {
    return engine::Templates::Instantiate(resources);
}

}  // namespace pw
