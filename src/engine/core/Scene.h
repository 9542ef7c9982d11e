#pragma once
// A scene: an ordered list of root objects. Scenes are built by name from the
// factories registered with the SceneManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // Loaded: its objects are awake and take part in frames.
    bool isLoaded() const { return _loaded; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Depth-first over every object in hierarchy order; stops when fn returns false.
    template <class Fn>
    void Visit(Fn&& fn, bool includeInactive = true) const {
        for (std::size_t i = 0; i < _roots.size(); ++i) {
            if (!_roots[i]->Visit(fn, includeInactive)) return;
        }
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Ref<Component>> _pendingAwake;  // built but not yet loaded
};

}  // namespace engine
