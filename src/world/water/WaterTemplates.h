#pragma once
// The water's templates, registered at their resource paths: the six creatures
// (each a Fish on its skeleton from assets/skeletons/creatures/), the splash, and
// the water itself (surface, trigger volume, FishManager and WaterArea). Call
// Register once at start-up. A creature reads its skeleton file from the assets
// folder (Sprite::root()) when it is made.
#include <string>

#include "engine/core/Color.h"
#include "world/water/FishManager.h"

namespace engine {
class GameObject;
}

namespace pw {

class WaterTemplates {
public:
    static void Register();

    // Builds a water on `root`: the moving surface, a trigger volume under it, the
    // FishManager with the six creature templates and the WaterArea with the splash.
    static void BuildWater(engine::GameObject& root, float width = DEFAULT_WIDTH, float depth = DEFAULT_DEPTH);
    // Resizes a water built by BuildWater: its surface and its trigger volume.
    static void SetSize(engine::GameObject& water, float width, float depth);

    // The colours of a splash: the drops thrown up and the lower spray of foam,
    // each particle somewhere between its colour and the alternative.
    struct SplashColours {
        engine::Color drops, dropsAlt, foam, foamAlt;
    };
    // Fills a splash template (WATER_SPLASH is one in the default colours).
    static void BuildSplash(engine::GameObject& root, const SplashColours& colours);

    // Template path and skeleton file (under the assets folder) of a kind; the
    // piranha's for Random and values outside the enumeration.
    static const char* CreaturePath(FishManager::FishEnum kind);
    static const char* SkeletonFile(FishManager::FishEnum kind);

    static constexpr const char* WATER = "Prefabs/World/Water";
    static constexpr const char* WATER_SPLASH = "Bridge FX/Prefab/Water_Splash";
    static constexpr float DEFAULT_WIDTH = 60.0f;
    static constexpr float DEFAULT_DEPTH = 8.0f;
    // The trigger starts this far below the still surface: an object that only
    // brushes a wave crest has not fallen in yet.
    static constexpr float TRIGGER_INSET = 0.05f;
    // The water draws over the creature, so whatever of it is below the surface
    // shows only faintly through the water, and it seems to rise out of it.
    static constexpr int WATER_SORTING_ORDER = 20;
    static constexpr int CREATURE_SORTING_ORDER = 10;
};

}  // namespace pw
