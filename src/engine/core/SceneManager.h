#pragma once
// Scenes by name. Factories are registered once at start-up (the game registers
// one per scene it ships); loading builds a fresh copy of the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // Builds the scene's objects; runs with Awake held back until the scene activates.
    using Factory = std::function<void(Scene&)>;

    // Registers (or replaces) the scene called `name`.
    static void Register(const std::string& name, Factory factory);
    // Forgets the scene called `name` (a scene already loaded stays as it is).
    static void Unregister(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> RegisteredNames();
    static const Factory* FindFactory(const std::string& name);

    // The active scene of the current runtime.
    static Scene& GetActiveScene();
    static std::string activeSceneName();
    // Replaces the active scene at the end of this frame. An unknown name is logged
    // as an error and nothing changes (returns false).
    static bool LoadScene(const std::string& name);
    // nullptr (and an error logged) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
};

}  // namespace engine
