#pragma once
// Object templates by resource path ("Prefabs/Highlight/JointHighlight").
//
// A template is a factory that fills a fresh root object with components and
// children. Instantiating runs it with Awake held back, so the whole tree exists
// before any of its Awake hooks runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<void(GameObject& root)>;

    static void Register(const std::string& path, Factory factory);
    static bool Exists(const std::string& path);
    static std::vector<std::string> RegisteredPaths();

    // A fresh copy under `parent` (a root of the current scene when nullptr), named
    // after the last part of the path. nullptr, with an error logged, for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The same, placed at a world position.
    static GameObject* Instantiate(const std::string& path, Vector3 worldPosition, Transform* parent = nullptr);
};

}  // namespace engine
