/*
 * Records where an object has been and draws the path as one fading stroke. LateUpdate discards
 * expired points before it adds the current position, and Render turns the live ones into screen
 * points, widths and colours for a single Stroke call. Both work on _points, which stays ordered
 * by birth because points are only appended.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Points still young from before a disable would otherwise be joined to the new position by a
    // streak.
    _points.clear();
}

void TrailRenderer::Drop(double now) {
    // With the oldest first, everything before the first live point has expired; when none is
    // alive, the whole list goes.
    auto firstAlive = std::find_if(_points.begin(), _points.end(),
                                   [&](const Point& p) { return now - p.born < static_cast<double>(time); });
    _points.erase(_points.begin(), firstAlive);
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    Drop(now);
    if (!emitting) return;
    Vector2 here = transform().position().xy();
    if (_points.empty() || Vector2::Distance(_points.back().position, here) >= minVertexDistance) {
        _points.push_back({here, now});
    }
}

void TrailRenderer::Render(RenderContext& ctx) {
    double now = Time::time();
    float life = std::max(1e-4f, time);
    std::vector<Vector2> pts;
    std::vector<float> ages;
    for (const Point& p : _points) {
        float age = static_cast<float>(now - p.born);
        if (age >= life) continue;
        pts.push_back(p.position);
        ages.push_back(age);
    }
    // The ribbon reaches the object itself while it emits.
    Vector2 here = transform().position().xy();
    if (emitting && (pts.empty() || Vector2::Distance(pts.back(), here) > 1e-4f)) {
        pts.push_back(here);
        ages.push_back(0.0f);
    }
    if (pts.size() < 2) return;
    float ppu = ctx.view().pixelsPerUnit;
    std::vector<float> widths(pts.size());
    std::vector<Color32> colors(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        float t = std::clamp(ages[i] / life, 0.0f, 1.0f);
        // With the default widths, a point halfway through its life gets 0.1 world units,
        // converted to pixels.
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * ppu;
        colors[i] = Color32::From(Color::Lerp(startColor, endColor, t));
        pts[i] = ctx.view().WorldToScreen(pts[i]);
    }
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    ctx.mesh().Stroke(pts, widths, colors, false, true);
    ctx.EndItem();
}

}  // namespace engine
