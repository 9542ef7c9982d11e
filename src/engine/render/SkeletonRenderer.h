#pragma once
// Draws the posed skeleton of the SkeletonAnimation on the same object: each
// visible attachment in draw order, in the flat shape-art style, with its outline.
// "_Level" dissolves the whole figure from the top down (a stickman fading away).
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonAnimation;
struct PosedAttachment;
class MeshBuilder;

class SkeletonRenderer : public Renderer {
public:
    Color color = Color::white();  // tints every attachment

    void Render(RenderContext& context) override;

    // Draws one attachment through `toScreen` (attachment space to pixels).
    static void DrawAttachment(MeshBuilder& mesh, const PosedAttachment& posed, const Affine2& toScreen, Color tint);
};

}  // namespace engine
