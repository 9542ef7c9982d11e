/*
 * Keeps cameras and rigs in registration order, each at most once, and passes over references that
 * have gone empty.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void CameraSystem::Register(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void CameraSystem::Unregister(Camera& camera) {
    _cameras.erase(std::remove_if(_cameras.begin(), _cameras.end(),
                                  [&](const Ref<Camera>& r) { return !r || r.Get() == &camera; }),
                   _cameras.end());
}

void CameraSystem::Register(CameraRig& rig) {
    if (std::find(_rigs.begin(), _rigs.end(), &rig) == _rigs.end()) _rigs.push_back(&rig);
}

// An active camera tagged MainCamera wins wherever it stands in the list; failing that, the
// earliest registered active one, or null when there is none.
Camera* CameraSystem::main() const {
    Camera* first = nullptr;
    for (const auto& ref : _cameras) {
        Camera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void CameraSystem::OnLateUpdate() {
    _rigs.erase(std::remove_if(_rigs.begin(), _rigs.end(), [](const Ref<CameraRig>& r) { return !r; }), _rigs.end());
    float dt = Time::deltaTime();
    // Walked by index with the size read again each turn, because a listener run during Step may
    // register another rig and grow the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < _rigs.size(); ++i) {
        CameraRig* rig = _rigs[i].Get();
        if (rig && rig->isActiveAndEnabled()) rig->Step(dt);
    }
}

}  // namespace engine
