/*
 * Resolves a creature kind to the template path stored in the matching field, or to a printable
 * name, with a random draw that goes through the same lookup.
 */
#include "world/water/FishManager.h"

#include "engine/core/Random.h"

namespace pw {

const std::string& FishManager::GetFishPrefab(FishEnum fishType) const {
    switch (fishType) {
        case FishEnum::Shark: return SharkPrefab;
        case FishEnum::Crocodile: return CrocodilePrefab;
        case FishEnum::Godzilla: return GodzillaPrefab;
        case FishEnum::Eel: return EelPrefab;
        case FishEnum::Octopus: return OctopusPrefab;
        default: return PiranhaPrefab;
    }
}

const std::string& FishManager::RandomFish() const {
    // The upper bound is exclusive, so the draw gives 1 to 6 and leaves out 0, which is Random. A
    // kind added after Octopus is drawn only once the 7 is raised with it.
    int kind = engine::Random::Range(1, 7);
    return GetFishPrefab(static_cast<FishEnum>(kind));
}

const char* ToString(FishManager::FishEnum fishType) {
    using F = FishManager::FishEnum;
    switch (fishType) {
        case F::Random: return "Random";
        case F::Shark: return "Shark";
        case F::Crocodile: return "Crocodile";
        case F::Godzilla: return "Godzilla";
        case F::Piranha: return "Piranha";
        case F::Eel: return "Eel";
        case F::Octopus: return "Octopus";
    }
    return "Unknown";
}

}  // namespace pw
