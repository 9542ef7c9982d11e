/*
 * Describes a rectangle as one box shape for physics and as four corners for the outline, both
 * scaled but not yet rotated; Collider2D applies rotation and position.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == _size) return;
    _size = size;
    OnShapeChanged();
}

void BoxCollider2D::BuildShapes(Vector2 scale, std::vector<Shape>& out) const {
    Shape box;
    box.kind = Shape::Kind::Box;
    box.center = {offset().x * scale.x, offset().y * scale.y};
    // A mirrored object has negative scale, so the extent drops the sign: width 2 at scale -3
    // gives a half width of 3. The centre keeps the sign and changes sides.
    box.halfSize = {std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f};
    out.push_back(box);
}

void BoxCollider2D::BuildOutline(Vector2 scale, std::vector<Vector2>& out) const {
    Vector2 c{offset().x * scale.x, offset().y * scale.y};
    float hx = std::fabs(_size.x * scale.x) * 0.5f, hy = std::fabs(_size.y * scale.y) * 0.5f;
    out.push_back({c.x - hx, c.y - hy});
    out.push_back({c.x + hx, c.y - hy});
    out.push_back({c.x + hx, c.y + hy});
    out.push_back({c.x - hx, c.y + hy});
}

}  // namespace engine
