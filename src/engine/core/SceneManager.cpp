/*
 * Keeps one process-wide table from scene name to factory, and passes scene requests on to the
 * current Runtime. Registering and looking up touch the table alone, so they work before a Runtime
 * exists. The active-scene and load calls need one, since Runtime::Current() aborts without it.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Factory>& Factories() {
    static std::map<std::string, SceneManager::Factory> f;
    return f;
}
}  // namespace

void SceneManager::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

void SceneManager::Unregister(const std::string& name) { Factories().erase(name); }

bool SceneManager::Exists(const std::string& name) { return Factories().count(name) != 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}

// The pointer leads into the map: registering other names leaves it valid, registering this name
// again changes the factory behind it, and it holds until this name is unregistered.
const SceneManager::Factory* SceneManager::FindFactory(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : &it->second;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
std::string SceneManager::activeSceneName() { return Runtime::Current().activeScene().name(); }
bool SceneManager::LoadScene(const std::string& name) { return Runtime::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}

}  // namespace engine
