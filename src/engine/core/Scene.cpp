/*
 * Copies out raw pointers to a scene's roots in order; the scene keeps ownership.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

}  // namespace engine
