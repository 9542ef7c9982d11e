/*
 * Static front for game code: each call goes to the PhysicsWorld of the current runtime, and
 * nothing is stored here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Null on a miss, and also for a collider that stands alone without a Rigidbody2D.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                                bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask, hitTriggers);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask, hitTriggers);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

// A layer outside 0..31 gives false here and an empty mask below, both without a warning.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return PhysicsWorld::Get().LayerCollisionMask(layer); }

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }

// Non-finite values are refused; an accepted one wakes every body, since sleeping ones would not
// feel it.
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace engine
