/*
 * Turns a path into a new object tree: the path picks a factory from a process-wide table, a root
 * is created, and the factory fills it. A BuildScope spans creation and filling. The overload with
 * a position wraps the plain one, so the root is placed while that scope is still open.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::map<std::string, Templates::Factory>& Registry() {
    static std::map<std::string, Templates::Factory> r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }

bool Templates::Exists(const std::string& path) { return Registry().count(path) != 0; }

std::vector<std::string> Templates::RegisteredPaths() {
    std::vector<std::string> out;
    for (auto& [path, f] : Registry()) out.push_back(path);
    return out;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error(Str("Template not found: ", path));
        return nullptr;
    }
    // "Prefabs/Highlight/JointHighlight" gives the name JointHighlight; a path without a slash is
    // used whole.
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Runtime::BuildScope scope;
    GameObject* root = GameObject::Create(name, parent);
    it->second(*root);
    return root;
}

GameObject* Templates::Instantiate(const std::string& path, Vector3 worldPosition, Transform* parent) {
    // Opened before the call below, whose own scope is then nested and releases nothing when it
    // ends.
    Runtime::BuildScope scope;  // placed before any Awake sees it
    GameObject* root = Instantiate(path, parent);
    if (root) root->transform().SetPosition(worldPosition);
    return root;
}

}  // namespace engine
