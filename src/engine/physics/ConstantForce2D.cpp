/*
 * Keeps a force, a body-relative force and a torque, which PhysicsWorld has Apply hand to Box2D
 * once per fixed step, before its sub-steps. Changing a value or disabling the component wakes the
 * body, so a sleeping one reacts.
 */
#include "engine/physics/ConstantForce2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// A body held still by a force may have fallen asleep; a change must reach it.
void ConstantForce2D::WakeBody() {
    if (Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>()) rb->WakeUp();
}

void ConstantForce2D::SetForce(Vector2 force) {
    _force = force;
    WakeBody();
}

void ConstantForce2D::SetRelativeForce(Vector2 force) {
    _relativeForce = force;
    WakeBody();
}

void ConstantForce2D::SetTorque(float torque) {
    _torque = torque;
    WakeBody();
}

void ConstantForce2D::OnEnable() {
    _world = &PhysicsWorld::Get();
    _world->AddForce(*this);
}

void ConstantForce2D::OnDisable() {
    if (_world) _world->RemoveForce(*this);
    WakeBody();
}

void ConstantForce2D::Apply() {
    Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
    b2Body* body = rb ? rb->box2dBody() : nullptr;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The relative force is turned into world axes before adding: on a body at 90 degrees, (1, 0)
    // becomes (0, 1). Zero totals are skipped because applying them would keep waking the body.
    b2Vec2 total = ToB2(_force) + body->GetWorldVector(ToB2(_relativeForce));
    if (total.x != 0.0f || total.y != 0.0f) body->ApplyForceToCenter(total, true);
    if (_torque != 0.0f) body->ApplyTorque(_torque, true);
}

}  // namespace engine
