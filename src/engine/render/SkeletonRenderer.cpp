#include "engine/render/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {
namespace {

// The attachment as shape art, so that the atlas can bake it like any sprite:
// its outline (in the outline colour, taking only the fill's alpha) under its
// fill (white, tinted by the slot's colour), in the attachment's own units.
ShapeArt BuildArt(const Attachment& a) {
    ShapeArt art;
    const bool outlined = a.outlineWidth > 0.0f;
    auto fixed = [](ShapeLayer l) {
        l.paint = Paint::Fixed;
        return l;
    };
    const Color white = Color::white();
    switch (a.kind) {
    case AttachmentKind::Polyline:
    case AttachmentKind::Line: {
        std::vector<Vector2> points = a.kind == AttachmentKind::Line ? std::vector<Vector2>{a.from, a.to} : a.points;
        if (outlined) art.Add(fixed(ShapeLayer::Line(points, a.outlineColor, a.width + 2 * a.outlineWidth)));
        art.Add(ShapeLayer::Line(std::move(points), white, a.width));
        break;
    }
    case AttachmentKind::Polygon:
        if (outlined) art.Add(fixed(ShapeLayer::Outline(a.points, a.outlineColor, 2 * a.outlineWidth)));
        art.Add(ShapeLayer::Polygon(a.points, white));
        break;
    case AttachmentKind::Box:
    case AttachmentKind::Circle:
    case AttachmentKind::Ellipse:
    case AttachmentKind::Capsule: {
        auto shape = [&a](float grow, Color color) {
            switch (a.kind) {
            case AttachmentKind::Box:
                return a.cornerRadius > 0.0f
                           ? ShapeLayer::Shape(ShapeKind::RoundedRect, {}, {a.width + 2 * grow, a.height + 2 * grow},
                                               color, a.cornerRadius + grow)
                           : ShapeLayer::Shape(ShapeKind::Rect, {}, {a.width + 2 * grow, a.height + 2 * grow}, color);
            case AttachmentKind::Circle:
                return ShapeLayer::Shape(ShapeKind::Ellipse, {}, {2 * (a.radius + grow), 2 * (a.radius + grow)}, color);
            case AttachmentKind::Capsule:
                return ShapeLayer::Shape(ShapeKind::Capsule, {}, {a.width + 2 * grow, a.height + 2 * grow}, color);
            default:
                return ShapeLayer::Shape(ShapeKind::Ellipse, {}, {a.width + 2 * grow, a.height + 2 * grow}, color);
            }
        };
        if (outlined) art.Add(fixed(shape(a.outlineWidth, a.outlineColor)));
        art.Add(shape(0.0f, white));
        break;
    }
    }
    return art;
}

bool SameShape(const Attachment& x, const Attachment& y) {
    return x.kind == y.kind && x.outlineColor == y.outlineColor && x.outlineWidth == y.outlineWidth &&
           x.width == y.width && x.height == y.height && x.cornerRadius == y.cornerRadius && x.radius == y.radius &&
           x.points == y.points && x.from == y.from && x.to == y.to;
}

// Attachments' art, kept across frames and skeletons. An attachment is found by
// its address and then checked against the copy taken when its art was built, so
// skeleton data loaded again at the same address never draws a stale shape.
const ShapeArt& ArtOf(const Attachment& a) {
    struct Entry {
        Attachment shape;
        ShapeArt art;
    };
    static std::unordered_map<const Attachment*, std::unique_ptr<Entry>> arts;
    constexpr std::size_t MAX_ARTS = 4096;
    auto it = arts.find(&a);
    if (it != arts.end() && SameShape(it->second->shape, a)) return it->second->art;
    if (it == arts.end() && arts.size() >= MAX_ARTS) arts.clear();
    auto& slot = arts[&a];
    slot = std::make_unique<Entry>(Entry{a, BuildArt(a)});
    return slot->art;
}

}  // namespace

void SkeletonRenderer::DrawAttachment(MeshBuilder& mesh, const PosedAttachment& posed, const Affine2& toScreen,
                                      Color tint) {
    const Attachment* a = posed.attachment;
    if (!a) return;
    ArtPaint paint;
    paint.tint = posed.color * tint;
    if (paint.tint.a <= 0.0f) return;
    ArtOf(*a).Draw(mesh, toScreen, paint);
}

void SkeletonRenderer::Render(RenderContext& ctx) {
    auto* anim = gameObject().GetComponent<SkeletonAnimation>();
    if (!anim || color.a <= 0.0f) return;
    std::vector<PosedAttachment> posed;
    anim->CollectDrawList(posed);
    if (posed.empty()) return;
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), nullptr, gameObject().instanceId());
    int first = ctx.mesh().vertexCount();
    float level = std::clamp(properties().GetFloat(PROPERTY_LEVEL, 0.0f), 0.0f, 1.0f);
    // A dissolve fades the vertices by height, which baked quads have too few of.
    const bool bake = ctx.mesh().bakeArt;
    if (level > 0.0f) ctx.mesh().bakeArt = false;
    for (const PosedAttachment& p : posed) {
        DrawAttachment(ctx.mesh(), p, ctx.view().worldToScreen * p.world, color);
    }
    ctx.mesh().bakeArt = bake;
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
