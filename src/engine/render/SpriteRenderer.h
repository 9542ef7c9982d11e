#pragma once
// Draws a Sprite (shape art or bitmap) at its object's transform.
//
// Shape art reacts to the properties "_Load" (bars turn from wood to red),
// "_HighlightColor" (highlight layers take that tint) and "_Level" (0 visible,
// 1 dissolved away from the top down). No sprite: nothing is drawn.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size, scaled by the transform
    Sliced,  // stretched to `size` with corners and outlines kept (9-slice for bitmaps)
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // world units, for Sliced

    // The drawn size in local units (the sprite's, or `size` when sliced).
    Vector2 drawnSize() const;
    // World-space bounds of the drawn sprite (its transformed box).
    Rect bounds() const;

    void Render(RenderContext& context) override;
};

}  // namespace engine
