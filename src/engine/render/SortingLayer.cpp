/*
 * Keeps one process-wide list of layer names and turns a name into its signed distance from
 * "Default". Replacing the list also forgets the warnings already given and raises the version, so
 * holders of cached values can tell that they must look up again.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Layers {
    std::vector<std::string> names{"Background", "Default", "Foreground", "Effects"};
    std::set<std::string, std::less<>> warned;
    unsigned version = 1;
};
Layers& TheLayers() {
    static Layers l;
    return l;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        // NameToValue measures from this entry, so the list must contain it.
        backToFront.insert(backToFront.begin(), "Default");
    }
    TheLayers().names = std::move(backToFront);
    TheLayers().warned.clear();
    ++TheLayers().version;
}

unsigned SortingLayer::version() { return TheLayers().version; }

const std::vector<std::string>& SortingLayer::layers() { return TheLayers().names; }

bool SortingLayer::Exists(std::string_view name) {
    const auto& n = TheLayers().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayer::NameToValue(std::string_view name) {
    const auto& n = TheLayers().names;
    auto def = std::find(n.begin(), n.end(), "Default");
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) {
        // The insert succeeds once per name until SetLayers clears the set; an empty name stays
        // silent.
        if (!name.empty() && TheLayers().warned.insert(std::string(name)).second) {
            Log::Warning(Str("Unknown sorting layer '", name, "', drawing it in 'Default'"));
        }
        return 0;
    }
    // In the initial list "Background" gives 0 - 1 = -1 and "Effects" 3 - 1 = 2.
    return static_cast<int>(it - def);
}

}  // namespace engine
