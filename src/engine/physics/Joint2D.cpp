/*
 * Keeps a component's settings and the Box2D joint made from them in step. Enabling registers it
 * with PhysicsWorld and tries to create the joint; if a body is not there yet, the world tries
 * again before a later step. Settings baked into the Box2D joint are changed by destroying and
 * re-creating it, while the break force is only compared after each sub-step.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    _hasConnectedBody = body != nullptr;
    Rebuild();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    _connectedAnchor = anchor;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    _autoConfigure = automatic;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Rebuild();
}

void Joint2D::SetBreakForce(float newtons) {
    // NaN would pass the clamp below, and no reaction force compares greater than it, so the joint
    // could never break.
    if (std::isnan(newtons)) {
        Log::Warning(Str("Joint on '", gameObject().name(), "': break force NaN refused"));
        return;
    }
    _breakForce = newtons < 0.0f ? 0.0f : newtons;
    NoteReadingsChanged();
    if (_world) _world->NoteEdit();  // a joint at rest is checked against it again
}

void Joint2D::OnEnable() {
    _world = &PhysicsWorld::Get();
    _world->AddJoint(*this);
    TryCreate();
}

void Joint2D::OnDisable() {
    // Goes first, while the joint is still registered with the world.
    DestroyJoint();
    if (_world) _world->RemoveJoint(*this);
}

void Joint2D::Rebuild() {
    if (!_registered) return;
    DestroyJoint();
    TryCreate();
}

void Joint2D::TryCreate() {
    // A broken joint stays out even if a setter calls Rebuild before the component is destroyed.
    if (!_registered || _joint || _broken || !_world) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        if (!_warnedNoBody) {
            Log::Warning(Str("Joint on '", gameObject().name(), "' has no Rigidbody2D on its object"));
            _warnedNoBody = true;
        }
        return;
    }
    Rigidbody2D* other = _connectedBody.Get();
    // Missing bodies are waited for without a warning, as AddBody makes the world try again. A
    // destroyed connected body must not fall through, or the joint would tie to the ground
    // instead.
    if (!own->_body || connectedBodyLost() || (other && !other->_body)) return;
    if (other == own) {
        if (!_warnedNoBody) {
            Log::Warning(Str("Joint on '", gameObject().name(), "' is connected to its own body"));
            _warnedNoBody = true;
        }
        return;
    }
    // Anchors come from the Transforms; the bodies must stand where those say.
    own->SyncFromTransform();
    if (other) other->SyncFromTransform();

    Vector2 worldA = own->transform().TransformPoint(_anchor);
    // With unrotated, unscaled objects at (2, 0) and (5, 0), anchor (1, 0) lies at world (3, 0),
    // so the connected anchor becomes (-2, 0).
    if (_autoConfigure) _connectedAnchor = other ? other->transform().InverseTransformPoint(worldA) : worldA;
    Vector2 worldB = other ? other->transform().TransformPoint(_connectedAnchor) : _connectedAnchor;
    b2Body* bodyA = own->_body;
    b2Body* bodyB = other ? other->_body : _world->groundBody();
    b2Vec2 localA = bodyA->GetLocalPoint(ToB2(worldA));
    b2Vec2 localB = bodyB->GetLocalPoint(ToB2(worldB));
    _joint = CreateBox2DJoint(*_world->_world, bodyA, bodyB, localA, localB, bodyB->GetAngle() - bodyA->GetAngle());
    // PhysicsWorld's destruction listener finds this component through the pointer when Box2D
    // destroys the joint along with a body.
    if (_joint) _joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    _readAtRest = false;
    _world->NoteEdit();
}

void Joint2D::DestroyJoint() {
    if (!_joint) return;
    if (_world) _world->NoteEdit();
    if (_world) _world->_world->DestroyJoint(_joint);
    _joint = nullptr;
    // Makes the next sync look for joints to re-create.
    if (_world) _world->_jointsPending = true;
}

}  // namespace engine
