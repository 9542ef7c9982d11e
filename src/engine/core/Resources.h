#pragma once
// Releasing loaded content that nothing uses any more (after a level load, so the
// previous level's pictures, sounds and skeletons do not pile up).
//
// Each cache of loaded content (sprites, sound clips, skeletons) registers an
// unloader that drops the entries only the cache still holds; they are loaded
// again from disk when next asked for. Content registered by code (built-in shapes,
// the game's art) is never dropped. Main thread only.
#include <cstddef>
#include <functional>

namespace engine {

class Resources {
public:
    // Runs every registered unloader; returns how many entries were released.
    static std::size_t UnloadUnusedAssets();
    // An unloader returns how many entries it released. Returns true, so a cache
    // can register from a namespace-scope initialiser.
    static bool AddUnloader(std::function<std::size_t()> unloader);
};

}  // namespace engine
