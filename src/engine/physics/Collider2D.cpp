/*
 * Puts a collider's shapes into the Box2D world as fixtures, either on the nearest Rigidbody2D up
 * the hierarchy or, without one, on a static body the collider owns. Attach builds the fixtures
 * and records placement, layer and chain signature; Detach undoes that, and a changed shape runs
 * both again. SyncBeforeStep compares those records with the scene and repairs differences. bounds
 * and OverlapPoint work from the transform and shapes, while WorldOutline follows the body.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformSignature.h"

namespace engine {
namespace {

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Box2D keeps a skin of two linear slops around polygons and welds points closer
// than half a slop; shapes smaller than that cannot collide sensibly.
constexpr float MIN_EXTENT = 0.5f * b2_linearSlop;

}  // namespace

// ---------------------------------------------------------------- settings

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    OnShapeChanged();  // new fixtures: contacts restart as the new kind
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    OnShapeChanged();
}

// Updates the fixtures in place instead of rebuilding them, so touching pairs keep their contacts.
// Negative friction becomes 0 and bounciness is held between 0 and 1.
void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    _material = {std::max(0.0f, material.friction), std::clamp(material.bounciness, 0.0f, 1.0f)};
    for (b2Fixture* f : _fixtures) {
        f->SetFriction(_material.friction);
        f->SetRestitution(_material.bounciness);
    }
    // Box2D mixes a pair's values when their contact starts; touching pairs mix again.
    if (_fixtures.empty()) return;
    for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (a != this && b != this) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

void Collider2D::OnShapeChanged() {
    if (!_attachedToWorld) return;
    Detach();
    Attach();
}

// ---------------------------------------------------------------- lifecycle

void Collider2D::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Get();
    _world = &world;
    world.AddCollider(*this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    if (_world) _world->RemoveCollider(*this);
}

// Starts at the collider's own object, so a body there wins over a parent's. A Rigidbody2D that
// has no Box2D body is passed over and the search goes on upward.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->_body) return rb;
    }
    return nullptr;
}

int Collider2D::CurrentLayer() const {
    int layer = gameObject().layer();
    return layer >= 0 && layer < 32 ? layer : 0;
}

// Without a frame the result is in world space, otherwise relative to the frame's position and
// rotation. Scale is the world scale either way: a Box2D body has none, so it must be built into
// the shapes.
Collider2D::Placement Collider2D::PlacementIn(const Transform* frame) const {
    const Transform& t = transform();
    Vector3 position = t.position();
    float degrees = t.rotation();
    Vector3 scale = t.lossyScale();
    Placement p;
    p.scale = {scale.x, scale.y};
    if (!frame) {
        p.position = position.xy();
        p.radians = degrees * Mathf::Deg2Rad;
    } else if (frame == &t) {
        p.position = {};
        p.radians = 0.0f;
    } else {
        float frameDegrees = frame->rotation();
        // A frame at (10, 0) turned 90 degrees places a collider at (10, 2) at (2, 0): the
        // difference (0, 2) is turned back by 90 degrees.
        p.position = Rotate(position.xy() - frame->position().xy(), -frameDegrees * Mathf::Deg2Rad);
        p.radians = (degrees - frameDegrees) * Mathf::Deg2Rad;
    }
    return p;
}

std::uint64_t Collider2D::ChainSignature() const {
    // Attached: only the objects between this one and the body matter (the body's
    // own moves are ours). Alone: the whole chain places the static body.
    const Transform* stop = _attached ? &_attached->transform() : nullptr;
    return TransformSignature(&transform(), stop);
}

void Collider2D::Attach() {
    if (!_world || _attachedToWorld) return;
    _world->NoteEdit();
    _layer = CurrentLayer();
    Rigidbody2D* rb = FindBody();
    _placement = PlacementIn(rb ? &rb->transform() : nullptr);

    std::vector<Shape> shapes;
    BuildShapes(_placement.scale, shapes);
    b2Body* body = nullptr;
    Vector2 offset;
    float radians = 0.0f;
    // On a shared body the fixtures themselves carry the collider's offset and angle. An own body
    // is created at that placement, so offset and radians stay zero there.
    if (rb) {
        body = rb->_body;
        offset = _placement.position;
        radians = _placement.radians;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(_placement.position);
        def.angle = _placement.radians;
        _world->RenewIfEmpty();
        _ownBody = _world->_world->CreateBody(&def);
        body = _ownBody;
    }

    for (const Shape& shape : shapes) {
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        Vector2 center = offset + Rotate(shape.center, radians);
        if (shape.kind == Shape::Kind::Box) {
            // Written as a negated >= so that a NaN size is rejected too.
            if (!(shape.halfSize.x >= MIN_EXTENT && shape.halfSize.y >= MIN_EXTENT)) {
                Log::Warning(Str("Collider on '", gameObject().name(), "' is too small to collide (",
                                 shape.halfSize.x * 2.0f, " x ", shape.halfSize.y * 2.0f, ")"));
                continue;
            }
            box.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(center), radians);
            def.shape = &box;
        } else {
            if (!(shape.radius >= MIN_EXTENT)) {
                Log::Warning(Str("Collider on '", gameObject().name(), "' is too small to collide (radius ",
                                 shape.radius, ")"));
                continue;
            }
            circle.m_p = ToB2(center);
            circle.m_radius = shape.radius;
            def.shape = &circle;
        }
        def.density = _isTrigger ? 0.0f : 1.0f;  // shapes the mass; Rigidbody2D rescales it
        def.friction = _material.friction;
        def.restitution = _material.bounciness;
        def.isSensor = _isTrigger;
        // SetMaterial casts this back to a Collider2D, so a fixture must not outlive its collider.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        _fixtures.push_back(body->CreateFixture(&def));
    }

    // When no shape was large enough the empty body is dropped. The collider still counts as
    // attached, so a later change of size or scale tries again.
    if (_ownBody && _fixtures.empty()) {
        _world->_world->DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _attachedToWorld = true;
    _attached = rb;
    if (rb) {
        rb->_colliders.push_back(this);
        // Comes after the loop because Box2D recomputes the body's mass whenever a fixture with
        // density is created.
        rb->ApplyMass();
    }
    // Computed last, since ChainSignature reads _attached to know where to stop.
    _chainSignature = ChainSignature();
}

void Collider2D::Detach() {
    if (!_attachedToWorld) return;
    if (_world) _world->NoteEdit();
    _attachedToWorld = false;
    Rigidbody2D* rb = _attached;
    _attached = nullptr;
    // Destroying an own body takes its fixtures with it. On a shared body only this collider's
    // fixtures may go, and only while that body still exists.
    if (_ownBody) {
        b2Body* own = _ownBody;
        _ownBody = nullptr;
        if (_world) _world->_world->DestroyBody(own);
    } else if (rb && rb->_body) {
        for (b2Fixture* f : _fixtures) rb->_body->DestroyFixture(f);
    }
    _fixtures.clear();
    if (rb) {
        auto& list = rb->_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        rb->ApplyMass();
    }
}

// Drops the pointers without destroying anything, so it fits only where the fixtures' body is
// destroyed by other means. A later Detach then does nothing, and Attach can run anew.
void Collider2D::ForgetFixtures() {
    _fixtures.clear();
    _attached = nullptr;
    _attachedToWorld = false;
}

void Collider2D::SyncBeforeStep() {
    if (!_attachedToWorld) return;
    int layer = CurrentLayer();
    if (layer != _layer) {
        _layer = layer;
        _world->NoteEdit();
        for (b2Fixture* f : _fixtures) f->Refilter();
    }
    // The signature keeps the usual step cheap: placement is worked out again only when the chain
    // has changed.
    std::uint64_t signature = ChainSignature();
    if (signature == _chainSignature) return;
    _chainSignature = signature;
    RefreshPlacement();
}

// Does the least that suffices. A different body means a rebuild, and an unchanged placement means
// nothing to do. An own body that moved or turned without rescaling is moved with its fixtures
// kept; otherwise the geometry has the old placement built in and must be rebuilt.
void Collider2D::RefreshPlacement() {
    if (!_attachedToWorld) return;
    Rigidbody2D* rb = FindBody();
    if (rb != _attached) {
        Detach();
        Attach();
        return;
    }
    Placement now = PlacementIn(rb ? &rb->transform() : nullptr);
    if (now == _placement) return;
    if (_ownBody && now.scale == _placement.scale) {
        _placement = now;
        _world->NoteEdit();
        _ownBody->SetTransform(ToB2(now.position), now.radians);
        // Moving a static body does not wake sleeping ones, so a box resting on it would stay
        // hanging where the floor used to be.
        WakeTouchingBodies();
        return;
    }
    Detach();
    Attach();
}

void Collider2D::WakeTouchingBodies() {
    if (!_ownBody) return;
    for (b2ContactEdge* e = _ownBody->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// ---------------------------------------------------------------- geometry

Rect Collider2D::bounds() const {
    // Read from the live transform rather than the fixtures, so moves made since the last step are
    // included.
    Placement p = PlacementIn(nullptr);
    std::vector<Shape> shapes;
    BuildShapes(p.scale, shapes);
    float c = std::fabs(std::cos(p.radians)), s = std::fabs(std::sin(p.radians));
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Shape& shape : shapes) {
        Vector2 center = p.position + Rotate(shape.center, p.radians);
        // Half extents of the upright rectangle around a turned box: (2, 1) turned 90 degrees
        // gives (1, 2).
        Vector2 extent = shape.kind == Shape::Kind::Box
                             ? Vector2{c * shape.halfSize.x + s * shape.halfSize.y, s * shape.halfSize.x + c * shape.halfSize.y}
                             : Vector2{shape.radius, shape.radius};
        if (!any) {
            minX = center.x - extent.x, minY = center.y - extent.y;
            maxX = center.x + extent.x, maxY = center.y + extent.y;
            any = true;
            continue;
        }
        minX = std::min(minX, center.x - extent.x), minY = std::min(minY, center.y - extent.y);
        maxX = std::max(maxX, center.x + extent.x), maxY = std::max(maxY, center.y + extent.y);
    }
    if (!any) return {p.position.x, p.position.y, 0.0f, 0.0f};
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    Placement p = PlacementIn(nullptr);
    std::vector<Shape> shapes;
    BuildShapes(p.scale, shapes);
    // Turning the point into the collider's frame leaves the boxes axis-aligned, so a range check
    // is enough. Points exactly on an edge count as inside.
    Vector2 local = Rotate(worldPoint - p.position, -p.radians);
    for (const Shape& shape : shapes) {
        Vector2 d = local - shape.center;
        if (shape.kind == Shape::Kind::Box) {
            if (std::fabs(d.x) <= shape.halfSize.x && std::fabs(d.y) <= shape.halfSize.y) return true;
        } else if (d.sqrMagnitude() <= shape.radius * shape.radius) {
            return true;
        }
    }
    return false;
}

std::vector<Vector2> Collider2D::WorldOutline() const {
    std::vector<Vector2> points;
    if (_fixtures.empty()) return points;
    const b2Body* body = _fixtures.front()->GetBody();
    BuildOutline(_placement.scale, points);
    bool attached = _ownBody == nullptr;
    const b2Transform& xf = body->GetTransform();
    for (Vector2& point : points) {
        // An own body's transform already holds the collider's position and angle. On a shared
        // body the point first goes through the placement recorded by Attach, then through the
        // body's transform.
        Vector2 inBody = attached ? _placement.position + Rotate(point, _placement.radians) : point;
        point = FromB2(b2Mul(xf, ToB2(inBody)));
    }
    return points;
}

}  // namespace engine
