#pragma once
// Turning a Sprite into triangles, shared by world sprites and interface images.
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShapeArt.h"

namespace engine {

class MeshBuilder;
class Sprite;

class SpriteDrawing {
public:
    // Draws `sprite` over a box of `size` local units placed by the sprite's pivot;
    // `toScreen` maps local units to pixels. `sliced` keeps corners (shapes) or the
    // border (bitmaps) at their own size.
    static void Draw(MeshBuilder& mesh, const Sprite& sprite, const Affine2& toScreen, Vector2 size, bool sliced,
                     bool flipX, bool flipY, const ArtPaint& paint);
    // Draws `sprite` filling the local rectangle `rect` (x, y lower-left, y up). `u` is
    // local units per world unit of the sprite (1 in the world, 100 on a canvas),
    // which sizes kept corners and bitmap borders.
    static void DrawInRect(MeshBuilder& mesh, const Sprite& sprite, const Affine2& toScreen, Rect rect, bool sliced,
                           const ArtPaint& paint, float u = 1.0f);
    static ArtPaint PaintFrom(const MaterialPropertyBlock& properties, Color tint);
};

}  // namespace engine
