/*
 * Copies one theme's looks onto the parts of a scene that show them. Start and ApplyTheme both end
 * in Apply, which reads only the stored profile, so a profile set before Start is what the level
 * opens with. Apply writes to the receivers that are set, then searches the loaded scenes for
 * island markers and rebuilds both lists.
 */
#include "world/scenery/ThemeManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "engine/ui/Image.h"
#include "world/scenery/CloudManager.h"
#include "world/scenery/IslandPattern.h"
#include "world/scenery/IslandTerrain.h"
#include "world/scenery/SplineShapeRenderer.h"
#include "world/water/WaterArea.h"

namespace pw {

void ThemeManager::Start() { Apply(); }

void ThemeManager::ApplyTheme(const ThemeProfile& theme) {
    // Kept as a copy, so the caller's theme need not outlive the call.
    profile = theme;
    Apply();
}

void ThemeManager::Apply() {
    if (engine::WaterRenderer* surface = water.Get()) profile.waterMaterial.ApplyTo(*surface);
    if (WaterArea* area = waterArea.Get()) area->waterSplashVfx = profile.waterSplash;

    if (engine::Image* image = background.Get()) image->sprite = profile.background;
    if (engine::SpriteRenderer* sky = backgroundRenderer.Get()) sky->sprite = profile.background;
    if (engine::SpriteRenderer* city = cityBackground.Get()) city->sprite = profile.cityBackground;
    engine::Camera* view = camera.Get() ? camera.Get() : engine::Camera::main();
    if (view) view->backgroundColor = profile.skyColor;

    if (CloudManager* clouds = cloudManager.Get()) clouds->InitCloud(profile);

    // Emptied first, so applying a second theme does not list the same islands twice.
    _patterns.clear();
    _terrains.clear();
    for (IslandPattern* marker : engine::FindObjectsOfType<IslandPattern>(true)) {
        // Listed before the shape is looked for, so patterns() also holds markers that only got
        // the warning.
        _patterns.push_back(marker);
        if (auto* shape = marker->gameObject().GetComponent<SplineShapeRenderer>()) {
            shape->style = profile.islandPattern;
        } else {
            engine::Log::Warning(engine::Str("ThemeManager: island pattern '", marker->gameObject().name(),
                                             "' has no spline shape"));
        }
    }
    for (IslandTerrain* marker : engine::FindObjectsOfType<IslandTerrain>(true)) {
        // As with the patterns, the marker is listed whether or not it has a shape to style.
        _terrains.push_back(marker);
        if (auto* shape = marker->gameObject().GetComponent<SplineShapeRenderer>()) {
            shape->style = profile.islandTerrain;
        } else {
            engine::Log::Warning(engine::Str("ThemeManager: island terrain '", marker->gameObject().name(),
                                             "' has no spline shape"));
        }
    }
}

}  // namespace pw
