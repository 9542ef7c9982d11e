#pragma once
// Surface properties of a collider.

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;    // Coulomb coefficient, >= 0; a pair uses the geometric mean
    float bounciness = 0.0f;  // restitution 0..1; a pair uses the larger
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine
