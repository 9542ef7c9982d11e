#pragma once
// A theme: every look a level takes from it. Loaded from assets/themes/ by the
// ThemeLibrary and applied by the level's ThemeManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "world/scenery/SplineShapeStyle.h"

namespace engine {
class Sprite;
class WaterRenderer;
}  // namespace engine

namespace pw {

// How the water's surface is painted and moves.
struct WaterLook {
    engine::Color surfaceColor;
    engine::Color deepColor;
    engine::Color foamColor;
    float waveHeight = 0.08f;
    float waveLength = 3.0f;
    float waveSpeed = 0.8f;

    // The palette's water, as a water renderer starts.
    static WaterLook Default();
    void ApplyTo(engine::WaterRenderer& water) const;
    bool Matches(const engine::WaterRenderer& water) const;
};

struct ThemeProfile {
    std::string name;
    // The interface's background image; the level's sky when drawn in the world.
    std::shared_ptr<engine::Sprite> background;
    std::shared_ptr<engine::Sprite> cityBackground;
    WaterLook waterMaterial = WaterLook::Default();
    // Template of the splash the water throws up; "" makes none.
    std::string waterSplash;
    std::vector<std::shared_ptr<engine::Sprite>> clouds;
    SplineShapeStyle islandPattern;
    SplineShapeStyle islandTerrain;
    // What the camera clears to: the sky's colour where no backdrop covers it.
    engine::Color skyColor = engine::Color::Hex(0x9EDCF5);
};

}  // namespace pw
