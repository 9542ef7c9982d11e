#pragma once
// A body of water: a filled band from its surface down to `depth`, the surface a
// moving sum of waves with a light foam edge, darker towards the bottom. Splashes
// add ripples that spread and die away.
//
// Local space: the still surface lies on y = 0 from x = -width/2 to +width/2.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class WaterRenderer : public Renderer {
public:
    float width = 20.0f;
    float depth = 6.0f;
    float waveHeight = 0.08f;   // world units
    float waveLength = 3.0f;
    float waveSpeed = 0.8f;     // wave lengths per second
    Color surfaceColor;         // defaults from the palette
    Color deepColor;
    Color foamColor;
    float foamWidth = 0.07f;
    int columns = 96;           // resolution of the surface

    WaterRenderer();

    // Height of the surface above the still level at a local x, now.
    float SurfaceHeight(float localX) const;
    // A ripple at a world x, `strength` world units high at first.
    void Splash(float worldX, float strength = 0.25f);

    void Update() override;
    void Render(RenderContext& context) override;

private:
    struct Ripple {
        float x;
        float strength;
        float age;
    };
    std::vector<Ripple> _ripples;
    float _time = 0.0f;
};

}  // namespace engine
