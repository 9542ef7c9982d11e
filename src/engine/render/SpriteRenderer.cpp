/*
 * Draws one sprite at its object's transform as one item of the render context. Render opens the
 * item with its sorting keys and texture, has SpriteDrawing fill the context's mesh, then closes
 * the item, so the drawing must stay between BeginItem and EndItem.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {

Vector2 SpriteRenderer::drawnSize() const {
    if (!sprite) return {};
    return drawMode == SpriteDrawMode::Sliced ? size : sprite->size();
}

Rect SpriteRenderer::bounds() const {
    Vector2 s = drawnSize();
    Vector2 pivot = sprite ? sprite->pivot() : Vector2{0.5f, 0.5f};
    Affine2 m = transform().localToWorld();
    Vector2 lo{-pivot.x * s.x, -pivot.y * s.y};
    Vector2 hi = lo + s;
    // Rotation can make any corner the outermost, so all four are transformed: a unit square
    // turned by 45 degrees needs a box about 1.41 wide.
    Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vector2 c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite || color.a <= 0.0f) return;
    Affine2 toScreen = ctx.view().worldToScreen * transform().localToWorld();
    // The texture pointer is null for shape art.
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), sprite->texture().get(), gameObject().instanceId());
    // Nothing here reads the vertices back, so shape art may fill them later.
    ctx.mesh().deferFills = ctx.deferShapeFills;
    SpriteDrawing::Draw(ctx.mesh(), *sprite, toScreen, drawnSize(), drawMode == SpriteDrawMode::Sliced, flipX, flipY,
                        SpriteDrawing::PaintFrom(properties(), color));
    // Switched off again so that the setting does not carry over to whatever uses this mesh next.
    ctx.mesh().deferFills = false;
    ctx.EndItem();
}

}  // namespace engine
