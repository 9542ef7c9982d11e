/*
 * Keeps a process-wide list of release callbacks and adds up the counts they return.
 */
#include "engine/core/Resources.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<std::size_t()>>& Unloaders() {
    // Built on first use, so registering from another file's static initialiser does not depend on
    // initialisation order.
    static std::vector<std::function<std::size_t()>> unloaders;
    return unloaders;
}

}  // namespace

std::size_t Resources::UnloadUnusedAssets() {
    std::size_t released = 0;
    for (const auto& unload : Unloaders()) released += unload();
    return released;
}

bool Resources::AddUnloader(std::function<std::size_t()> unloader) {
    if (unloader) Unloaders().push_back(std::move(unloader));
    return true;
}

}  // namespace engine
