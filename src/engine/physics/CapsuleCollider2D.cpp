/*
 * Turns a capsule's scaled size into a box between two discs for physics, and into two arcs for
 * the outline. Both measure the extents after scaling, so uneven scale changes the proportions but
 * the ends stay round. Rotation is left to Collider2D.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr int ARC_SEGMENTS = 8;  // per half-disc, for the debug outline

}  // namespace

void CapsuleCollider2D::SetSize(Vector2 size) {
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == _size) return;
    _size = size;
    OnShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == _direction) return;
    _direction = direction;
    OnShapeChanged();
}

// Box2D has no capsule: a rectangle between two discs makes one, with no corner
// sticking out anywhere.
void CapsuleCollider2D::BuildShapes(Vector2 scale, std::vector<Shape>& out) const {
    Vector2 center{offset().x * scale.x, offset().y * scale.y};
    float w = std::fabs(_size.x * scale.x), h = std::fabs(_size.y * scale.y);
    bool vertical = _direction == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h;
    float along = vertical ? h : w;
    float radius = across * 0.5f;
    // Distance between the disc centres: a vertical capsule 1 wide and 3 high has radius 0.5 and
    // straight 2, giving a 1 x 2 box and discs 1 unit either side of the centre.
    float straight = along - across;
    Shape disc;
    disc.kind = Shape::Kind::Circle;
    disc.radius = radius;
    // With no straight part a single disc is enough, and no box of zero length is produced.
    if (straight <= 0.0f) {
        disc.center = center;
        out.push_back(disc);
        return;
    }
    Vector2 axis = vertical ? Vector2{0.0f, straight * 0.5f} : Vector2{straight * 0.5f, 0.0f};
    Shape box;
    box.kind = Shape::Kind::Box;
    box.center = center;
    box.halfSize = vertical ? Vector2{radius, straight * 0.5f} : Vector2{straight * 0.5f, radius};
    out.push_back(box);
    disc.center = center + axis;
    out.push_back(disc);
    disc.center = center - axis;
    out.push_back(disc);
}

void CapsuleCollider2D::BuildOutline(Vector2 scale, std::vector<Vector2>& out) const {
    Vector2 center{offset().x * scale.x, offset().y * scale.y};
    float w = std::fabs(_size.x * scale.x), h = std::fabs(_size.y * scale.y);
    bool vertical = _direction == CapsuleDirection2D::Vertical;
    float radius = (vertical ? w : h) * 0.5f;
    // At 0 both arcs share one centre and the outline closes into a circle.
    float half = std::max(0.0f, ((vertical ? h : w) - 2.0f * radius) * 0.5f);
    Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    // Each arc starts a quarter turn before its end's direction. For a vertical capsule the first
    // covers 0 to 180 degrees and the second 180 to 360, so all 18 points run round the same way.
    float start = std::atan2(axis.y, axis.x) - Mathf::PI * 0.5f;
    // Two half-discs, the first around the positive end, joined by straight sides.
    for (int end = 0; end < 2; ++end) {
        Vector2 c = center + axis * (end == 0 ? half : -half);
        float from = start + (end == 0 ? 0.0f : Mathf::PI);
        for (int i = 0; i <= ARC_SEGMENTS; ++i) {
            float a = from + Mathf::PI * static_cast<float>(i) / ARC_SEGMENTS;
            out.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
        }
    }
}

}  // namespace engine
