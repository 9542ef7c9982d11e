/*
 * Turns a list of points into one thick-line item of the frame. Render maps the points to screen
 * pixels, measures the distance along them, derives a width and colour per point, and hands these
 * to MeshBuilder::Stroke between BeginItem and EndItem. The setters only change the stored points,
 * so edits show at the next Render.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) _positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::Render(RenderContext& ctx) {
    if (_positions.size() < 2) return;
    Affine2 toScreen = ctx.view().worldToScreen;
    // The rightmost factor applies first: local points go to world space, then to the screen.
    if (!useWorldSpace) toScreen = toScreen * transform().localToWorld();
    std::vector<Vector2> pts;
    pts.reserve(_positions.size() + 1);
    for (const Vector3& p : _positions) pts.push_back(toScreen.Apply(p.xy()));
    // Width and colour follow the distance along the line.
    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i], pts[i - 1]);
    float total = along.back();
    if (loop) total += Vector2::Distance(pts.back(), pts.front());
    std::vector<float> widths(pts.size());
    std::vector<Color32> colors(pts.size());
    float ppu = ctx.view().pixelsPerUnit;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // A loop's total includes the closing edge, so a unit square gives t = 0, 0.25, 0.5, 0.75,
        // and the closing edge blends back to the start values. Coinciding points have total 0 and
        // take the start values.
        float t = total > 0.0f ? along[i] / total : 0.0f;
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * ppu;
        colors[i] = Color32::From(Color::Lerp(startColor, endColor, t));
    }
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    ctx.mesh().Stroke(pts, widths, colors, loop, roundCaps && !loop);
    ctx.EndItem();
}

}  // namespace engine
