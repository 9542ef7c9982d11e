#pragma once
// A cheap fingerprint of where a Transform chain places an object, for the physics
// module: it changes whenever any transform on the chain changes its own placement
// or the chain itself changes (reparenting), so a per-step check costs a few reads
// per level instead of a world-matrix computation.
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

// Mixes `from` and its ancestors up to, not including, `stop` (nullptr: to the root).
inline std::uint64_t TransformSignature(const Transform* from, const Transform* stop = nullptr) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const Transform* t = from; t && t != stop; t = t->parent()) {
        h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
        h *= 0x100000001b3ull;
        h ^= t->version();
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace engine
