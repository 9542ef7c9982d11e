/*
 * Holds the builds in one static map shared by all callers and created on first use. Remembering
 * an empty build erases its entry, so a lookup never finds an empty one.
 */
#include "level/BuildMemory.h"

namespace pw {

std::map<std::string, Build>& BuildMemory::Builds() {
    static std::map<std::string, Build> builds;
    return builds;
}

// Board 2 of level "Level5" becomes "Level5#2".
std::string BuildMemory::Key(const std::string& level, int board) { return level + "#" + std::to_string(board); }

void BuildMemory::Remember(const std::string& key, Build build) {
    if (build.empty()) {
        Builds().erase(key);
        return;
    }
    Builds()[key] = std::move(build);
}

const Build* BuildMemory::Find(const std::string& key) {
    auto at = Builds().find(key);
    // The pointer aims into the map: erasing the key leaves it dangling, and remembering the key
    // again changes the build behind it.
    return at == Builds().end() ? nullptr : &at->second;
}

void BuildMemory::Forget(const std::string& key) { Builds().erase(key); }
void BuildMemory::ForgetAll() { Builds().clear(); }

}  // namespace pw
