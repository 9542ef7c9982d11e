/*
 * Draws a body of water as two wavy strips, a pale one behind and the main one in front, with a
 * foam line on the front surface. Update advances the wave clock and ages the ripples that Splash
 * adds; SurfaceHeight combines both into a local height, which Render samples once per column
 * edge. Ripples and samples share local x, so they move with the transform.
 */
#include "engine/render/WaterRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/DefaultColors.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
constexpr float RIPPLE_LIFE = 2.5f;     // seconds
constexpr float RIPPLE_SPEED = 2.0f;    // world units per second
}  // namespace

WaterRenderer::WaterRenderer()
    : surfaceColor(DefaultColors::WATER), deepColor(DefaultColors::WATER_DEEP), foamColor(DefaultColors::FOAM) {}

float WaterRenderer::SurfaceHeight(float x) const {
    // The lower bound keeps k finite when waveLength is zero or negative.
    float k = 2.0f * Mathf::PI / std::max(0.1f, waveLength);
    float w = 2.0f * Mathf::PI * waveSpeed;
    // Two waves of different lengths read as water rather than a sine.
    float h = waveHeight * (std::sin(k * x - w * _time) * 0.7f + std::sin(k * 0.43f * x + w * 0.61f * _time + 1.3f) * 0.3f);
    for (const Ripple& r : _ripples) {
        float d = std::fabs(x - r.x);
        // The ripple's crest runs outwards both ways from r.x: at age 1 it is 2 units away and
        // fade is 0.6.
        float front = r.age * RIPPLE_SPEED;
        float fade = 1.0f - r.age / RIPPLE_LIFE;
        float env = std::exp(-std::pow((d - front) / 0.6f, 2.0f));
        h += r.strength * fade * env * std::cos((d - front) * 4.0f);
    }
    return h;
}

void WaterRenderer::Splash(float worldX, float strength) {
    float localX = transform().InverseTransformPoint({worldX, transform().position().y}).x;
    _ripples.push_back({localX, strength, 0.0f});
    // New ripples go to the back, so the one dropped is the oldest.
    if (_ripples.size() > 16) _ripples.erase(_ripples.begin());
}

void WaterRenderer::Update() {
    float dt = Time::deltaTime();
    _time += dt;
    for (Ripple& r : _ripples) r.age += dt;
    // Past RIPPLE_LIFE the fade in SurfaceHeight would turn negative and the ripple would grow
    // again, upside down.
    std::erase_if(_ripples, [](const Ripple& r) { return r.age >= RIPPLE_LIFE; });
}

void WaterRenderer::Render(RenderContext& ctx) {
    int n = std::clamp(columns, 4, 512);
    Affine2 toScreen = ctx.view().worldToScreen * transform().localToWorld();
    MeshBuilder& mesh = ctx.mesh();
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    float x0 = -width * 0.5f;
    std::vector<Vector2> surface;
    surface.reserve(static_cast<std::size_t>(n) + 1);
    // A paler wave behind the front one gives the surface some depth.
    Color back = Color::Lerp(surfaceColor, foamColor, 0.35f).WithAlpha(surfaceColor.a * 0.6f);
    for (int pass = 0; pass < 2; ++pass) {
        bool front = pass == 1;
        int first = mesh.vertexCount();
        surface.clear();
        for (int i = 0; i <= n; ++i) {
            float x = x0 + width * static_cast<float>(i) / static_cast<float>(n);
            // The back wave samples the same surface stretched and shifted, so its crests don't
            // line up with the front ones, and sits higher to show above them.
            float y = front ? SurfaceHeight(x) : SurfaceHeight(x * 0.8f + 1.7f) * 0.8f + waveHeight * 1.2f;
            Vector2 top = toScreen.Apply({x, y});
            Vector2 bottom = toScreen.Apply({x, -depth});
            surface.push_back(top);
            mesh.AddVertex(top, Color32::From(front ? surfaceColor : back));
            mesh.AddVertex(bottom, Color32::From(front ? deepColor : back));
        }
        for (int i = 0; i < n; ++i) {
            // Each column edge added a top and then a bottom vertex, so a and a + 1 are the left
            // edge, a + 2 and a + 3 the right; n columns need n + 1 edges.
            int a = first + i * 2;
            mesh.AddTriangle(a, a + 2, a + 1);
            mesh.AddTriangle(a + 1, a + 2, a + 3);
        }
        if (front) {
            // The surface points are already in screen pixels, so the foam width must be too.
            float px = foamWidth * ctx.view().pixelsPerUnit;
            mesh.Stroke(surface, px, Color32::From(foamColor), false, false);
        }
    }
    ctx.EndItem();
}

}  // namespace engine
