#pragma once
// A capsule collider: a rectangle with two half-discs on its ends.
//
// `size` is the whole extent; the ends are round along `direction`, with a radius
// of half the other extent. A capsule no longer than it is wide is a disc.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(Vector2 scale, std::vector<Shape>& out) const override;
    void BuildOutline(Vector2 scale, std::vector<Vector2>& out) const override;

private:
    Vector2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine
