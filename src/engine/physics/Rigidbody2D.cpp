#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformSignature.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// A body without solid colliders still needs some resistance to turning, or a weld
// to it could not hold an angle: it turns like a disc of this radius (metres).
constexpr float BARE_BODY_RADIUS = 0.25f;

}  // namespace

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) return;
    _type = type;
    if (!_body) return;
    _body->SetType(ToB2(type));
    ApplyMass();  // Box2D recomputes its own mass on a type change
    // The type change dropped every contact. Box2D would only look for them again
    // at the end of the next step, so a body resting in a trigger would seem to leave
    // it for a step; setting the (unchanged) pose makes it look at the start.
    if (_world) _world->NoteEdit();
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float kilograms) {
    if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
        Log::Warning(Str("Rigidbody2D on '", gameObject().name(), "': mass ", kilograms,
                         " refused, it must be above 0"));
        return;
    }
    _mass = kilograms;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    if (_body) _body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_body) return;
    _body->SetFixedRotation(freeze);
    ApplyMass();  // SetFixedRotation resets Box2D's mass data
}

// ---------------------------------------------------------------- motion

Vector2 Rigidbody2D::velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return (_body ? _body->GetAngularVelocity() : _angularVelocity) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond * Mathf::Deg2Rad;
    if (_body) _body->SetAngularVelocity(_angularVelocity);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        _body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
    } else {
        _body->ApplyForce(ToB2(force), ToB2(worldPosition), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

// ---------------------------------------------------------------- pose

Vector2 Rigidbody2D::position() const {
    if (_body) return FromB2(_body->GetPosition());
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (_body) return _body->GetAngle() * Mathf::Rad2Deg;
    return transform().rotation();
}

void Rigidbody2D::SetPosition(Vector2 worldPosition) {
    if (!_body) {
        Vector3 p = transform().position();
        transform().SetPosition({worldPosition.x, worldPosition.y, p.z});
        return;
    }
    SyncFromTransform();  // a pending script move must not undo this one
    if (_world) _world->NoteEdit();
    _body->SetTransform(ToB2(worldPosition), _body->GetAngle());
    _body->SetAwake(true);
    RefreshParentCache();
    WritePose(worldPosition, _body->GetAngle() * Mathf::Rad2Deg);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!_body) {
        transform().SetRotation(degrees);
        return;
    }
    SyncFromTransform();
    if (_world) _world->NoteEdit();
    _body->SetTransform(_body->GetPosition(), degrees * Mathf::Deg2Rad);
    _body->SetAwake(true);
    RefreshParentCache();
    WritePose(FromB2(_body->GetPosition()), degrees);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return _body ? FromB2(_body->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const { return _body ? _body->GetInertia() : 0.0f; }

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody2D::OnEnable() { CreateBody(); }

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    if (_body) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    _world = &world;
    RefreshParentCache();
    _ownVersion = transform().version();
    _syncedPosition = CachedWorldPosition();
    _syncedRotation = CachedWorldRotation();

    world.RenewIfEmpty();
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = ToB2(_syncedPosition);
    def.angle = _syncedRotation * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(_velocity);
    def.angularVelocity = _angularVelocity;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    world.NoteEdit();
    _body = world._world->CreateBody(&def);
    world.AddBody(*this);

    // Colliders already in the world on this object or below now move with this body,
    // and bodies below are now written after it.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        if (c->_registered && c->_attached != this && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
    }
    RefreshNestedBodies();
    ApplyMass();
}

void Rigidbody2D::RefreshNestedBodies() {
    for (Rigidbody2D* rb : gameObject().GetComponentsInChildren<Rigidbody2D>()) {
        if (rb != this && rb->_body) rb->RefreshParentCache();
    }
}

void Rigidbody2D::DestroyBody() {
    if (!_body) return;
    _velocity = FromB2(_body->GetLinearVelocity());
    _angularVelocity = _body->GetAngularVelocity();
    std::vector<Collider2D*> colliders = std::move(_colliders);
    _colliders.clear();
    for (Collider2D* c : colliders) c->ForgetFixtures();
    PhysicsWorld* world = _world;
    if (world) {
        // Takes the fixtures and joints with it; the joints' wrappers hear of it.
        world->NoteEdit();
        world->_world->DestroyBody(_body);
        world->RemoveBody(*this);
    }
    _body = nullptr;
    if (!world) return;
    if (!gameObject().destroyPending()) RefreshNestedBodies();
    // Colliders that stay (only this component went) find another body next step.
    for (Collider2D* c : colliders) {
        if (c->_registered && !c->gameObject().destroyPending()) world->AddOrphan(*c);
    }
}

void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from density; we want the mass as set, spread the way the
    // solid shapes are (every solid fixture has density 1, triggers 0).
    float shapeMass = 0.0f;
    float shapeInertia = 0.0f;  // about the body origin
    b2Vec2 center(0.0f, 0.0f);
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0.0f) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        center += md.mass * md.center;
        shapeInertia += md.I;
    }
    b2MassData data;
    data.mass = _mass;
    if (shapeMass > 0.0f) {
        center *= 1.0f / shapeMass;
        float aboutCenter = shapeInertia - shapeMass * b2Dot(center, center);
        data.center = center;
        data.I = aboutCenter * (_mass / shapeMass) + _mass * b2Dot(center, center);
    } else {
        data.center.SetZero();
        data.I = 0.5f * _mass * BARE_BODY_RADIUS * BARE_BODY_RADIUS;
    }
    _body->SetMassData(&data);
}

// ---------------------------------------------------------------- transform sync

void Rigidbody2D::RefreshParentCache() {
    Transform* parent = transform().parent();
    _hasParent = parent != nullptr;
    _nestDepth = 0;
    if (!parent) {
        _parentToWorld = Affine2{};
        _worldToParent = Affine2{};
        _parentRotation = 0.0f;
        _parentSignature = 0;
        return;
    }
    _parentToWorld = parent->localToWorld();
    _worldToParent = _parentToWorld.Inverse();
    _parentRotation = parent->rotation();
    _parentSignature = TransformSignature(parent);
    for (Transform* t = parent; t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->_body) ++_nestDepth;
    }
}

// The same arithmetic as Transform::position() and rotation(), so that the values
// compare equal to what the Transform reports.
Vector2 Rigidbody2D::CachedWorldPosition() const {
    Vector2 local = transform().localPosition().xy();
    return _hasParent ? _parentToWorld.Apply(local) : local;
}

float Rigidbody2D::CachedWorldRotation() const {
    float local = transform().localRotation();
    return _hasParent ? _parentRotation + local : local;
}

bool Rigidbody2D::SyncFromTransform() {
    Transform& t = transform();
    Transform* parent = t.parent();
    std::uint64_t parentSignature = parent ? TransformSignature(parent) : 0;
    if (t.version() == _ownVersion && parentSignature == _parentSignature && _hasParent == (parent != nullptr)) {
        return false;
    }
    if (parentSignature != _parentSignature || _hasParent != (parent != nullptr)) RefreshParentCache();
    _ownVersion = t.version();
    Vector2 position = CachedWorldPosition();
    float rotation = CachedWorldRotation();
    bool moved = position != _syncedPosition || rotation != _syncedRotation;
    _syncedPosition = position;
    _syncedRotation = rotation;
    if (moved && _body) {
        if (_world) _world->NoteEdit();
    _body->SetTransform(ToB2(position), rotation * Mathf::Deg2Rad);
        _body->SetAwake(true);
        _writtenAngle = std::nanf("");  // the Transform no longer shows the last write
    }
    // Scale or hierarchy may have changed too: colliders re-check where they sit.
    std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* c : colliders) c->RefreshPlacement();
    return moved;
}

void Rigidbody2D::WriteToTransform() {
    if (!_body || _body->GetType() == b2_staticBody || !_body->IsAwake()) return;
    Vector2 position = FromB2(_body->GetPosition());
    float radians = _body->GetAngle();
    // A body that did not move (a kinematic bar at rest) leaves its Transform alone,
    // so that nothing watching the Transform's version sees a change.
    if (_nestDepth == 0 && position == _writtenPosition && radians == _writtenAngle) return;
    if (_nestDepth > 0) RefreshParentCache();  // the parent body was just written
    WritePose(position, radians * Mathf::Rad2Deg);
}

void Rigidbody2D::WritePose(Vector2 position, float degrees) {
    _writtenPosition = FromB2(_body->GetPosition());
    _writtenAngle = _body->GetAngle();
    Transform& t = transform();
    float z = t.localPosition().z;
    if (_hasParent) {
        Vector2 local = _worldToParent.Apply(position);
        t.SetLocalPosition({local.x, local.y, z});
        t.SetLocalRotation(degrees - _parentRotation);
    } else {
        t.SetLocalPosition({position.x, position.y, z});
        t.SetLocalRotation(degrees);
    }
    _syncedPosition = CachedWorldPosition();
    _syncedRotation = CachedWorldRotation();
    _ownVersion = t.version();
}

}  // namespace engine
