#include "engine/render/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {
namespace {

float PixelScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

void Outline(std::vector<Vector2>& out, const Attachment& a, float grow, float pixelScale) {
    switch (a.kind) {
    case AttachmentKind::Box:
        MeshBuilder::RoundedRectOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow},
                                        a.cornerRadius > 0 ? a.cornerRadius + grow : 0.0f, pixelScale);
        break;
    case AttachmentKind::Circle:
        MeshBuilder::EllipseOutline(out, {}, {2 * (a.radius + grow), 2 * (a.radius + grow)}, pixelScale);
        break;
    case AttachmentKind::Ellipse:
        MeshBuilder::EllipseOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow}, pixelScale);
        break;
    case AttachmentKind::Capsule:
        MeshBuilder::CapsuleOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow}, pixelScale);
        break;
    case AttachmentKind::Polygon:
    case AttachmentKind::Polyline:
        out = a.points;
        break;
    case AttachmentKind::Line:
        out = {a.from, a.to};
        break;
    }
}

}  // namespace

void SkeletonRenderer::DrawAttachment(MeshBuilder& mesh, const PosedAttachment& posed, const Affine2& toScreen,
                                      Color tint) {
    const Attachment* a = posed.attachment;
    if (!a) return;
    Color fill = posed.color * tint;
    Color edge = a->outlineColor * Color(1, 1, 1, fill.a) * Color(1, 1, 1, tint.a);
    float ps = PixelScale(toScreen);
    bool outlined = a->outlineWidth > 0.0f && edge.a > 0.0f;
    std::vector<Vector2> pts;
    auto toPixels = [&](std::vector<Vector2>& v) {
        for (Vector2& p : v) p = toScreen.Apply(p);
    };
    bool stroked = a->kind == AttachmentKind::Polyline || a->kind == AttachmentKind::Line;
    if (stroked) {
        Outline(pts, *a, 0.0f, ps);
        toPixels(pts);
        if (outlined) mesh.Stroke(pts, (a->width + 2 * a->outlineWidth) * ps, Color32::From(edge), false, true);
        mesh.Stroke(pts, a->width * ps, Color32::From(fill), false, true);
        return;
    }
    if (outlined) {
        if (a->kind == AttachmentKind::Polygon) {
            Outline(pts, *a, 0.0f, ps);
            toPixels(pts);
            mesh.Stroke(pts, 2 * a->outlineWidth * ps, Color32::From(edge), true, false);
        } else {
            Outline(pts, *a, a->outlineWidth, ps);
            toPixels(pts);
            mesh.FillPolygon(pts, Color32::From(edge));
        }
        pts.clear();
    }
    Outline(pts, *a, 0.0f, ps);
    toPixels(pts);
    mesh.FillPolygon(pts, Color32::From(fill));
}

void SkeletonRenderer::Render(RenderContext& ctx) {
    auto* anim = gameObject().GetComponent<SkeletonAnimation>();
    if (!anim || color.a <= 0.0f) return;
    std::vector<PosedAttachment> posed;
    anim->CollectDrawList(posed);
    if (posed.empty()) return;
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    int first = ctx.mesh().vertexCount();
    for (const PosedAttachment& p : posed) {
        DrawAttachment(ctx.mesh(), p, ctx.view().worldToScreen * p.world, color);
    }
    float level = std::clamp(properties().GetFloat(PROPERTY_LEVEL, 0.0f), 0.0f, 1.0f);
    if (level > 0.0f) {
        // Dissolve over the figure's own height, in the object's upright frame.
        Affine2 toLocal = (ctx.view().worldToScreen * transform().localToWorld()).Inverse();
        float y0 = 1e30f, y1 = -1e30f;
        const auto& verts = ctx.mesh().vertices;
        for (std::size_t i = static_cast<std::size_t>(first); i < verts.size(); ++i) {
            float y = toLocal.Apply({verts[i].x, verts[i].y}).y;
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        ApplyDissolve(ctx.mesh(), first, toLocal, y0, y1, level);
    }
    ctx.EndItem();
}

}  // namespace engine
