#pragma once
// Queries and settings of the 2D physics world, for game code.
//
// Queries see the world as the last physics step left it, plus colliders that
// entered it since. Layer masks have bit n set for layer n.
#include <cstdint>
#include <limits>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;         // where the ray meets the collider, world space
    Vector2 normal;        // surface normal there, unit length
    float distance = 0.0f;  // from the origin to `point`
    float fraction = 0.0f;  // distance divided by the length cast
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Rays are cut at this length (metres); longer ones lose precision in Box2D.
    static constexpr float MaxRayDistance = 10000.0f;

    // The first solid collider that a ray from `origin` along `direction` meets
    // within `distance`, among the layers in `layerMask`; triggers only when asked.
    // A collider that contains the origin is met at once (distance 0, normal facing
    // back along the ray). No hit for a zero direction or a negative distance.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = AllLayers, bool hitTriggers = false);
    // The collider containing the point (the earliest created when several do).
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = AllLayers, bool hitTriggers = false);

    // The layer collision matrix: colliders on layers a and b touch unless ignored.
    // Layers outside 0..31 are refused with a warning.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit n set when `layer` collides with layer n.
    static std::uint32_t GetLayerCollisionMask(int layer);

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
};

}  // namespace engine
