#pragma once
// A rectangle collider, axis-aligned in its object's frame.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    // Width and height in local units; negative values count as their size.
    void SetSize(Vector2 size);

protected:
    void BuildShapes(Vector2 scale, std::vector<Shape>& out) const override;
    void BuildOutline(Vector2 scale, std::vector<Vector2>& out) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
