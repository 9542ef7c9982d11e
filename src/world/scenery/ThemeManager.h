#pragma once
// Dresses a level in its theme on the first frame: the water's look and splash,
// the backgrounds, the clouds and every island shape of the loaded scenes
// (hidden ones too). ApplyTheme repaints a running level with another theme.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "world/scenery/ThemeProfile.h"

namespace engine {
class Camera;
class Image;
class SpriteRenderer;
class WaterRenderer;
}  // namespace engine

namespace pw {

class CloudManager;
class IslandPattern;
class IslandTerrain;
class WaterArea;

class ThemeManager : public engine::Component {
public:
    // Makes `theme` the profile and applies every look of it. Each receiver that is
    // not set is skipped.
    void ApplyTheme(const ThemeProfile& theme);

    // --- Scene set-up.
    engine::Ref<WaterArea> waterArea;
    engine::Ref<engine::WaterRenderer> water;
    engine::Ref<engine::SpriteRenderer> cityBackground;
    engine::Ref<engine::Image> background;
    // The sky drawn behind the world: the background sprite in world space, since
    // interface images draw over the world.
    engine::Ref<engine::SpriteRenderer> backgroundRenderer;
    // Takes the theme's sky colour; when unset, the main camera.
    engine::Ref<engine::Camera> camera;
    engine::Ref<CloudManager> cloudManager;
    ThemeProfile profile;

    // The island shapes the last application found.
    const std::vector<engine::Ref<IslandPattern>>& patterns() const { return _patterns; }
    const std::vector<engine::Ref<IslandTerrain>>& terrains() const { return _terrains; }

    void Start() override;

private:
    void Apply();

    std::vector<engine::Ref<IslandPattern>> _patterns;
    std::vector<engine::Ref<IslandTerrain>> _terrains;
};

}  // namespace pw
