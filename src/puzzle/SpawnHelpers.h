#pragma once
// Making the objects a board is built of from templates that may not exist.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace pw {

// A copy of the template at `path` under `parent`, or a bare object when no such
// template is registered: a board file may rely on the board's own defaults.
inline engine::GameObject* SpawnOrBare(const std::string& path, engine::Transform* parent) {
    if (!path.empty() && engine::Templates::Exists(path)) return engine::Templates::Instantiate(path, parent);
    return engine::GameObject::Create("GameObject", parent);
}

// The object's component of type T, added when it has none.
template <class T>
T* EnsureComponent(engine::GameObject& go) {
    if (T* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}

}  // namespace pw
