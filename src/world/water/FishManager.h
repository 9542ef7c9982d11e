#pragma once
// The six creature templates of a level's water, one per kind, and the choice
// among them. Lives on the water's object next to WaterArea.
#include <string>

#include "engine/core/Component.h"

namespace pw {

class FishManager : public engine::Component {
public:
    enum class FishEnum {
        Random = 0,
        Shark = 1,
        Crocodile = 2,
        Godzilla = 3,
        Piranha = 4,
        Eel = 5,
        Octopus = 6,
    };

    // The template of that kind. Random, Piranha and any value outside the
    // enumeration give the piranha, the creature every water can fall back on.
    const std::string& GetFishPrefab(FishEnum fishType) const;
    // The template of a kind drawn uniformly from Shark..Octopus (engine::Random).
    const std::string& RandomFish() const;

    // Template resource paths (engine::Templates), one per kind.
    std::string SharkPrefab;
    std::string CrocodilePrefab;
    std::string GodzillaPrefab;
    std::string PiranhaPrefab;
    std::string EelPrefab;
    std::string OctopusPrefab;
};

// "Shark", "Crocodile", ...; "Unknown" outside the enumeration.
const char* ToString(FishManager::FishEnum fishType);

}  // namespace pw
