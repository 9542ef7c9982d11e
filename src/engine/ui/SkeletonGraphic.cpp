#include "engine/ui/SkeletonGraphic.h"

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SkeletonRenderer.h"

namespace engine {

void SkeletonGraphic::Populate(RenderContext& ctx, const UIDrawState& state) {
    const auto* anim = gameObject().GetComponent<SkeletonAnimation>();
    const Color tint = DrawColor(state);
    if (!anim || tint.a <= 0.0f || unitSize <= 0.0f) return;
    std::vector<PosedAttachment> posed;
    anim->CollectDrawList(posed);
    if (posed.empty()) return;
    // The draw list maps through this object's transform (canvas units to screen
    // pixels); the skeleton's units are scaled to canvas units in between.
    const Affine2 toScreen = transform().localToWorld();
    const Affine2 between = toScreen * Affine2::TRS({}, 0.0f, {unitSize, unitSize}) * toScreen.Inverse();
    ctx.BeginItem(0, 0, 0.0f, nullptr, gameObject().instanceId());
    for (const PosedAttachment& p : posed) SkeletonRenderer::DrawAttachment(ctx.mesh(), p, between * p.world, tint);
}

}  // namespace engine
