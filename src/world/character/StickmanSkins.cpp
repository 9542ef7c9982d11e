/*
 * Dresses a skeleton figure in a skin, and turns the same kind of skeleton data into avatar
 * pictures. For a picture, AvatarArt poses a temporary skeleton, walks its slots in order and
 * hands the wanted parts to AvatarBuilder. The builder traces a part as points, moves them into
 * skeleton space, clips them at the cut height and stores them as shape layers, while tracking how
 * far the kept points reach. Finish comes last and uses those extents to scale the layers into the
 * unit box. RegisterAvatars ties skin names to functions that draw through this same path.
 */
#include "world/character/StickmanSkins.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/SaveGameData.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ShapeLibrary.h"
#include "world/character/Stickman.h"

namespace pw {

using engine::Vector2;

std::string StickmanSkins::Wear(engine::SkeletonAnimation& figure, const std::string& id) {
    engine::Skeleton& skeleton = figure.skeleton();
    std::string worn = id;
    if (!figure.data().FindSkin(id)) {
        engine::Log::Warning("Stickman: no skin \"" + id + "\", wearing " + DEFAULT_SKIN);
        worn = DEFAULT_SKIN;
    }
    // The skin goes on before the slots are reset, so the reset runs with the new skin in place.
    // The pose is refreshed last, so the figure shows the change without waiting for its next
    // update.
    skeleton.SetSkin(worn);
    skeleton.SetSlotsToSetupPose();
    figure.RefreshPose();
    return skeleton.skinName();
}

std::string StickmanSkins::WearSelected(engine::SkeletonAnimation& figure) {
    return Wear(figure, DataManager::Instance().SaveGameData().selectedSkin);
}

std::string StickmanSkins::AvatarPath(const std::string& id) { return "avatar_" + id; }

namespace {

// Outlines are traced as finely as a 600-pixel-per-metre drawing needs: the
// avatars are shown larger than the stickman ever is.
constexpr float TRACE_SCALE = 600.0f;

// Keeps the parts of an open stroke at or above `cut`, split where it crosses.
std::vector<std::vector<Vector2>> ClipStroke(const std::vector<Vector2>& points, float cut) {
    // Walks the stroke segment by segment. A crossing on the way in starts a run, and a crossing
    // on the way out ends it, so a stroke that dips below the cut and returns gives two runs. A
    // point exactly on the cut counts as inside.
    std::vector<std::vector<Vector2>> runs;
    std::vector<Vector2> run;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i];
        const bool inside = p.y >= cut;
        if (i > 0) {
            const Vector2 q = points[i - 1];
            if ((q.y >= cut) != inside) {
                // One end is at or above the cut and the other below it, so the divisor cannot be
                // zero. With cut 0.66, going from y = 0.5 to y = 0.9 gives t = 0.16 / 0.4 = 0.4,
                // and the new point lies exactly on the cut.
                const float t = (cut - q.y) / (p.y - q.y);
                run.push_back({q.x + (p.x - q.x) * t, cut});
                if (!inside) {
                    runs.push_back(std::move(run));
                    // A moved-from vector has an unspecified content, so it is emptied before the
                    // next run uses it.
                    run.clear();
                }
            }
        }
        if (inside) run.push_back(p);
    }
    // The stroke ended inside, so its last run is still open here. A lone point makes no line and
    // is dropped.
    if (run.size() >= 2) runs.push_back(std::move(run));
    std::erase_if(runs, [](const std::vector<Vector2>& r) { return r.size() < 2; });
    return runs;
}

// A filled outline cut along y = `cut` (the part above it), concave ones included.
std::vector<Vector2> ClipFill(const std::vector<Vector2>& points, float cut) {
    // Visits the closed outline's edges from q to p, adding a point at each crossing and then p
    // itself when it is inside. A square from y = 0.5 to 0.9 cut at 0.66 comes out with four
    // corners, the lower two raised to 0.66. A concave outline cut into several pieces stays one
    // polygon, its pieces joined by edges running along the cut. The result is empty when the
    // outline lies wholly below.
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i];
        // The first point's predecessor is the last one, which closes the outline. Adding the size
        // before subtracting keeps the unsigned index from wrapping below zero.
        const Vector2 q = points[(i + points.size() - 1) % points.size()];
        const bool pIn = p.y >= cut, qIn = q.y >= cut;
        if (pIn != qIn) {
            const float t = (cut - q.y) / (p.y - q.y);
            out.push_back({q.x + (p.x - q.x) * t, cut});
        }
        if (pIn) out.push_back(p);
    }
    return out;
}

// Collects the parts of one picture as flat layers in skeleton space, in the order they are added.
// The extents grow with the clipped layers, so what lies below the cut has no influence on the
// final scale.
class AvatarBuilder {
public:
    explicit AvatarBuilder(float cut) : _cut(cut) {}

    void Add(const engine::Attachment& a, const engine::Affine2& toSkeleton, engine::Color fill) {
        if (fill.a <= 0.0f) return;  // an empty costume place
        // The outline takes on the fill's alpha, so a half-transparent part gets an equally faded
        // edge.
        const engine::Color edge = a.outlineColor * engine::Color(1, 1, 1, fill.a);
        const bool outlined = a.outlineWidth > 0.0f && edge.a > 0.0f;
        if (a.kind == engine::AttachmentKind::Line || a.kind == engine::AttachmentKind::Polyline) {
            std::vector<Vector2> pts = a.kind == engine::AttachmentKind::Line ? std::vector<Vector2>{a.from, a.to}
                                                                              : a.points;
            Place(pts, toSkeleton);
            // The outline is a wider stroke laid down before the fill: a 0.1 wide line with a 0.02
            // outline gets 0.14 first and then 0.1, leaving 0.02 showing on either side.
            if (outlined) Stroke(pts, a.width + 2 * a.outlineWidth, edge);
            Stroke(pts, a.width, fill);
            return;
        }
        if (outlined) {
            if (a.kind == engine::AttachmentKind::Polygon) {
                // Centred on the edge, like the figure's own outline: closed on itself.
                std::vector<Vector2> ring = a.points;
                ring.push_back(ring.front());
                Place(ring, toSkeleton);
                // Half of this stroke falls inside the polygon, where the body added afterwards
                // covers it. Doubling the width therefore leaves outlineWidth visible outside.
                Stroke(ring, 2 * a.outlineWidth, edge);
            } else {
                std::vector<Vector2> grown = Trace(a, a.outlineWidth);
                Place(grown, toSkeleton);
                Fill(grown, edge);
            }
        }
        std::vector<Vector2> body = a.kind == engine::AttachmentKind::Polygon ? a.points : Trace(a, 0.0f);
        Place(body, toSkeleton);
        Fill(body, fill);
    }

    // The layers moved and scaled into a 1 x 1 box: the cut on its bottom edge,
    // centred across.
    engine::ShapeArt Finish() {
        engine::ShapeArt art;
        art.size = {1.0f, 1.0f};
        // With no layers the extents still hold their start values, so the blank picture is
        // returned before they are used.
        if (_layers.empty()) return art;
        const float width = _maxX - _minX;
        const float height = _maxY - _cut;
        // The longer side decides the scale, which keeps the proportions, and 4 percent is added
        // as a margin. For a width of 0.5 and a height of 1.0 the side is 1.04: the cut lands on y
        // = -0.5 and the top on about 0.46.
        const float side = std::max(width, height) * 1.04f;
        const float scale = 1.0f / side;
        const Vector2 origin{(_minX + _maxX) * 0.5f, _cut + side * 0.5f};
        // This rescales the stored layers in place and moves them out, so a builder can be
        // finished once.
        for (engine::ShapeLayer& layer : _layers) {
            for (Vector2& p : layer.points) p = (p - origin) * scale;
            // Stroke widths are lengths too and must shrink or grow with the points.
            layer.thickness *= scale;
            art.Add(std::move(layer));
        }
        return art;
    }

private:
    // Outlines a shape around its own origin, made larger by `grow` on every side: a 0.2 wide box
    // grown by 0.02 is 0.24 wide. A rounded box's corner radius grows along, while a sharp corner
    // stays sharp.
    static std::vector<Vector2> Trace(const engine::Attachment& a, float grow) {
        std::vector<Vector2> out;
        switch (a.kind) {
        case engine::AttachmentKind::Box:
            engine::MeshBuilder::RoundedRectOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow},
                                                    a.cornerRadius > 0 ? a.cornerRadius + grow : 0.0f, TRACE_SCALE);
            break;
        case engine::AttachmentKind::Circle:
            engine::MeshBuilder::EllipseOutline(out, {}, {2 * (a.radius + grow), 2 * (a.radius + grow)}, TRACE_SCALE);
            break;
        case engine::AttachmentKind::Ellipse:
            engine::MeshBuilder::EllipseOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow}, TRACE_SCALE);
            break;
        case engine::AttachmentKind::Capsule:
            engine::MeshBuilder::CapsuleOutline(out, {}, {a.width + 2 * grow, a.height + 2 * grow}, TRACE_SCALE);
            break;
        default:
            out = a.points;
            break;
        }
        return out;
    }
    static void Place(std::vector<Vector2>& pts, const engine::Affine2& m) {
        for (Vector2& p : pts) p = m.Apply(p);
    }
    // Widens the extents by points that are already clipped. There is no lowest y to track,
    // because Finish takes the cut as the bottom edge.
    void Grow(const std::vector<Vector2>& pts, float margin) {
        for (Vector2 p : pts) {
            _minX = std::min(_minX, p.x - margin);
            _maxX = std::max(_maxX, p.x + margin);
            _maxY = std::max(_maxY, p.y + margin);
        }
    }
    void Stroke(const std::vector<Vector2>& pts, float width, engine::Color color) {
        // Cut half a width higher, so a stroke's round end stops on the cut too.
        for (std::vector<Vector2>& run : ClipStroke(pts, _cut + width * 0.5f)) {
            // The run must be measured before the next line moves it away.
            Grow(run, width * 0.5f);
            _layers.push_back(engine::ShapeLayer::Line(std::move(run), color, width));
        }
    }
    void Fill(const std::vector<Vector2>& pts, engine::Color color) {
        std::vector<Vector2> kept = ClipFill(pts, _cut);
        // An outline wholly below the cut leaves no points, and fewer than three enclose no area.
        if (kept.size() < 3) return;
        Grow(kept, 0.0f);
        _layers.push_back(engine::ShapeLayer::Polygon(std::move(kept), color));
    }

    float _cut;
    // Inverted start values, so that the first point measured replaces them.
    float _minX = 1e9f, _maxX = -1e9f, _maxY = -1e9f;
    std::vector<engine::ShapeLayer> _layers;
};

// Legs, feet and whatever hangs from the hip stay out of the picture even where
// they reach over the cut (a tail curling up).
bool AboveTheWaist(const engine::SkeletonData& data, const engine::SkeletonSlot& slot) {
    // The test goes by the name of the slot's own bone, so a new leg bone has to start with "leg_"
    // to be left out.
    const std::string& bone = data.bones()[static_cast<std::size_t>(slot.bone)].name;
    return bone != "root" && bone != "hip" && !bone.starts_with("leg_");
}

template <std::size_t I>
engine::ShapeArt AvatarOf() {
    // The index is a template argument, which makes a separate function without parameters for
    // each skin. `data` stays alive here while AvatarArt borrows it.
    auto data = engine::SkeletonJson::Load(Stickman::SkeletonPath());
    return StickmanSkins::AvatarArt(*data, Stickman::SKINS[I]);
}

template <std::size_t... I>
void RegisterEach(std::index_sequence<I...>) {
    (engine::ShapeLibrary::Register(StickmanSkins::AvatarPath(Stickman::SKINS[I]), &AvatarOf<I>), ...);
}

}  // namespace

engine::ShapeArt StickmanSkins::AvatarArt(const engine::SkeletonData& data, const std::string& id) {
    // A skeleton needs shared data; this one only borrows it for the call.
    engine::Skeleton skeleton(std::shared_ptr<const engine::SkeletonData>(&data, [](const engine::SkeletonData*) {}));
    if (!skeleton.SetSkin(id)) skeleton.SetSkin(DEFAULT_SKIN);
    skeleton.SetToSetupPose();
    // The bones' world transforms are read in the loop below, so they are worked out after the
    // pose is set.
    skeleton.UpdateWorldTransform();
    AvatarBuilder builder(AVATAR_CUT);
    const int tool = data.FindSlotIndex(Stickman::TOOL_SLOT);
    const auto& slots = skeleton.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const engine::SkeletonSlot& slot = slots[i];
        if (!slot.attachment || static_cast<int>(i) == tool || !AboveTheWaist(data, slot)) continue;
        // The attachment's own offset applies first, then its bone's place in the skeleton.
        const engine::Affine2 toSkeleton =
            skeleton.bones()[static_cast<std::size_t>(slot.bone)].world * slot.attachment->LocalTransform();
        // The three colours multiply, so a zero alpha in the skeleton, the slot or the attachment
        // makes Add skip the part.
        builder.Add(*slot.attachment, toSkeleton, skeleton.color * slot.color * slot.attachment->color);
    }
    return builder.Finish();
}

void StickmanSkins::RegisterAvatars() { RegisterEach(std::make_index_sequence<Stickman::SKINS.size()>{}); }

}  // namespace pw
