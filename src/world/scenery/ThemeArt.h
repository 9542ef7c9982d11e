#pragma once
// The shape art a theme paints with, made from a few colours so a theme file only
// names its colours: the sky, the city on the horizon, the clouds and the water's
// splash. Everything is drawn in world units; the same inputs give the same art.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/ShapeArt.h"

namespace engine {
class GameObject;
}

namespace pw {

struct SkyLook {
    engine::Color top;
    engine::Color horizon;
    float gradientHeight = 14.0f;  // world units from the horizon to the full top colour
    int stars = 0;
    engine::Color starColor = engine::Color::white();
    bool hasSun = false;
    engine::Color sunColor;
    engine::Vector2 sunPosition{4.0f, 9.0f};  // from the horizon's centre
    float sunSize = 2.4f;
};

struct CityLook {
    engine::Color far;
    engine::Color near;
    engine::Color windows;
    float litWindows = 0.0f;  // share of windows that glow
    engine::Color litColor = engine::Color::Hex(0xFFD56B);
    int seed = 1;
};

struct CloudLook {
    engine::Color color = engine::Color::white();
    engine::Color shade = engine::Color::Hex(0xDCEFF8);
    enum class Shape { Puffy, Long, Small } shape = Shape::Puffy;
};

struct SplashLook {
    engine::Color drops;
    engine::Color spray;
};

class ThemeArt {
public:
    // Origin on the horizon; reaches far enough around it for any board's view.
    static engine::ShapeArt Sky(const SkyLook& look);
    // Origin on the ground line at the city's centre; buildings stand above it.
    static engine::ShapeArt City(const CityLook& look);
    static engine::ShapeArt Cloud(const CloudLook& look);

    static constexpr float SKY_WIDTH = 240.0f;
    static constexpr float SKY_BELOW = 30.0f;   // below the horizon (under the water)
    static constexpr float SKY_ABOVE = 70.0f;
    static constexpr float CITY_WIDTH = 120.0f;
};

}  // namespace pw
