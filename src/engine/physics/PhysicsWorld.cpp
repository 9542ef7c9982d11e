#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/box2d.h>
#include <box2d/b2_timer.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

// Box2D times every step, and every island inside it, for its b2Profile: some
// seventy gettimeofday calls a step, a sixth of its step time in headless play.
// The engine never reads that profile. These definitions stand in for the
// library's own (the dynamic linker binds Box2D's calls to the executable's
// definitions first), so its timers cost nothing and the profile reads zero.
// They live in this file because it is linked into everything that steps a world.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace engine {
namespace {

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Which fixtures a query sees.
struct QueryFilter {
    std::uint32_t layerMask;
    bool hitTriggers;
    Collider2D* operator()(const b2Fixture* f) const {
        Collider2D* c = ColliderOf(f);
        if (!c) return nullptr;
        int layer = c->gameObject().layer();
        if (layer < 0 || layer > 31) layer = 0;
        if (!((layerMask >> layer) & 1u)) return nullptr;
        if (f->IsSensor() && !hitTriggers) return nullptr;
        return c;
    }
};

// The earliest created collider containing the point, so that the answer does not
// depend on the broad-phase's tree order.
Collider2D* PointQuery(const b2World& world, Vector2 point, const QueryFilter& filter) {
    struct Callback final : b2QueryCallback {
        b2Vec2 p;
        const QueryFilter* filter;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->TestPoint(p)) return true;
            Collider2D* c = (*filter)(f);
            if (c && (!best || c->instanceId() < best->instanceId())) best = c;
            return true;
        }
    } cb;
    cb.p = ToB2(point);
    cb.filter = &filter;
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = cb.p + b2Vec2(b2_epsilon, b2_epsilon);
    world.QueryAABB(&cb, box);
    return cb.best;
}

// Hands a callback to every live component of an object; the list is taken first,
// since a callback may add, remove or destroy components.
template <class Fn>
void ForEachLiveComponent(GameObject& go, Fn&& fn) {
    std::vector<Ref<Component>> targets;
    targets.reserve(go.components().size());
    for (auto& c : go.components()) targets.push_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled() && !fn(*c)) return;
    }
}

}  // namespace

// Box2D's callbacks land here, inside the step or inside a body's destruction: they
// only record what happened.
struct PhysicsWorld::Listener final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Listener(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        return world.LayersCollide(ca->_layer, cb->_layer);
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    void Record(b2Contact* contact, bool begin) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        if (ca && cb) world.OnTriggerContact(*ca, *cb, begin);
    }
    void SayGoodbye(b2Joint* joint) override {
        auto* wrapper = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
        if (wrapper && wrapper->_joint == joint) wrapper->_joint = nullptr;
        world._jointsPending = true;  // it comes back if its body does
    }
    void SayGoodbye(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (!c) return;
        auto& list = c->_fixtures;
        list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
    }
};

PhysicsWorld::PhysicsWorld()
    : _world(std::make_unique<b2World>(ToB2(DEFAULT_GRAVITY))), _listener(std::make_unique<Listener>(*this)) {
    _layerMasks.fill(0xFFFFFFFFu);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_listener.get());
    _world->SetDestructionListener(_listener.get());
    // Forces set for a fixed step act over all its sub-steps; cleared after the last.
    _world->SetAutoClearForces(false);
    b2BodyDef def;
    _ground = _world->CreateBody(&def);
}

void PhysicsWorld::RenewIfEmpty() {
    if (!_used) {
        _used = true;
        return;
    }
    if (_world->GetBodyCount() != 1 || _world->GetJointCount() != 0 || _ground->GetFixtureList()) return;
    const b2Vec2 gravity = _world->GetGravity();
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    _world->SetDestructionListener(nullptr);
    _world = std::make_unique<b2World>(gravity);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_listener.get());
    _world->SetDestructionListener(_listener.get());
    _world->SetAutoClearForces(false);
    b2BodyDef def;
    _ground = _world->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects normally leave before the systems go; anything still here forgets us.
    for (Rigidbody2D* b : _bodies) {
        if (!b) continue;
        b->_body = nullptr;
        b->_world = nullptr;
        b->_colliders.clear();
    }
    for (Collider2D* c : _colliders) {
        if (!c) continue;
        c->_fixtures.clear();
        c->_ownBody = nullptr;
        c->_attached = nullptr;
        c->_attachedToWorld = false;
        c->_registered = false;
        c->_world = nullptr;
    }
    for (Joint2D* j : _joints) {
        if (!j) continue;
        j->_joint = nullptr;
        j->_registered = false;
        j->_world = nullptr;
    }
    for (ConstantForce2D* f : _forces) {
        if (!f) continue;
        f->_registered = false;
        f->_world = nullptr;
    }
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    _world->SetDestructionListener(nullptr);
    _world.reset();
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

// ---------------------------------------------------------------- settings

Vector2 PhysicsWorld::gravity() const { return FromB2(_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!IsFinite(gravity)) {
        Log::Warning("Physics gravity must be finite; unchanged");
        return;
    }
    _world->SetGravity(ToB2(gravity));
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    if (velocityIterations < 1 || positionIterations < 1) {
        Log::Warning(Str("Physics iterations ", velocityIterations, "/", positionIterations,
                         " refused; both must be at least 1"));
        return;
    }
    _velocityIterations = velocityIterations;
    _positionIterations = positionIterations;
}

void PhysicsWorld::SetSubsteps(int substeps) {
    if (substeps < 1 || substeps > 8) {
        Log::Warning(Str("Physics sub-steps ", substeps, " refused; 1 to 8"));
        return;
    }
    _substeps = substeps;
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning(Str("IgnoreLayerCollision: layers must be 0..31, got ", layerA, " and ", layerB));
        return;
    }
    std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        _layerMasks[layerA] &= ~bitB;
        _layerMasks[layerB] &= ~bitA;
    } else {
        _layerMasks[layerA] |= bitB;
        _layerMasks[layerB] |= bitA;
    }
    // Existing contacts are checked again and new pairs looked for at the next step.
    NoteEdit();
    for (Collider2D* c : _colliders) {
        if (!c || (c->_layer != layerA && c->_layer != layerB)) continue;
        for (b2Fixture* f : c->_fixtures) f->Refilter();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !LayersCollide(layerA, layerB);
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? _layerMasks[layer] : 0u;
}

// ---------------------------------------------------------------- queries

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                                   bool hitTriggers) const {
    RaycastHit2D hit;
    if (!IsFinite(origin) || !IsFinite(direction) || !(distance >= 0.0f)) return hit;
    Vector2 d = direction.normalized();
    if (d == Vector2::zero()) return hit;
    QueryFilter filter{layerMask, hitTriggers};

    if (Collider2D* inside = PointQuery(*_world, origin, filter)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -d;
        return hit;
    }
    float length = std::min(distance, Physics2D::MaxRayDistance);
    if (length <= 0.0f) return hit;

    struct Callback final : b2RayCastCallback {
        const QueryFilter* filter;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            Collider2D* c = (*filter)(f);
            if (!c) return -1.0f;  // look through it
            // Equal distances: the earliest created wins, whatever the tree order.
            if (!best || t < fraction || (t == fraction && c->instanceId() < best->instanceId())) {
                best = c;
                point = p;
                normal = n;
                fraction = t;
            }
            return t;
        }
    } cb;
    cb.filter = &filter;
    _world->RayCast(&cb, ToB2(origin), ToB2(origin + d * length));
    if (!cb.best) return hit;
    hit.collider = cb.best;
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * length;
    return hit;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers) const {
    if (!IsFinite(point)) return nullptr;
    return PointQuery(*_world, point, QueryFilter{layerMask, hitTriggers});
}

// ---------------------------------------------------------------- debug and state

std::vector<PhysicsWorld::ColliderOutline> PhysicsWorld::DebugOutlines() const {
    std::vector<ColliderOutline> out;
    for (Collider2D* c : _colliders) {
        if (!c || !c->isInWorld()) continue;
        ColliderOutline o;
        o.collider = c;
        o.isTrigger = c->isTrigger();
        const b2Body* body = c->_fixtures.front()->GetBody();
        o.isStatic = body->GetType() == b2_staticBody;
        o.isAwake = body->IsAwake();
        o.points = c->WorldOutline();
        out.push_back(std::move(o));
    }
    return out;
}

int PhysicsWorld::bodyCount() const { return _world->GetBodyCount() - 1; }  // not the ground

int PhysicsWorld::jointCount() const { return _world->GetJointCount(); }

// ---------------------------------------------------------------- registries

template <class T>
void PhysicsWorld::Compact(std::vector<T*>& list) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (T* item = list[r]) {
            item->_registryIndex = w;
            list[w++] = item;
        }
    }
    list.resize(w);
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    body._registryIndex = _bodies.size();
    _bodies.push_back(&body);
    _box2dBodies.push_back(body._body);
    _membersChanged = true;
    _jointsPending = true;  // a joint may have waited for it
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (body._registryIndex < _bodies.size() && _bodies[body._registryIndex] == &body) {
        _bodies[body._registryIndex] = nullptr;
        _box2dBodies[body._registryIndex] = nullptr;
        _bodiesDirty = true;
        _membersChanged = true;
    }
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider._registered) return;
    collider._registered = true;
    collider._registryIndex = _colliders.size();
    _colliders.push_back(&collider);
    _membersChanged = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (!collider._registered) return;
    collider._registered = false;
    if (collider._registryIndex < _colliders.size() && _colliders[collider._registryIndex] == &collider) {
        _colliders[collider._registryIndex] = nullptr;
        _collidersDirty = true;
        _membersChanged = true;
    }
}

void PhysicsWorld::AddOrphan(Collider2D& collider) { _orphans.push_back(&collider); }

void PhysicsWorld::AddJoint(Joint2D& joint) {
    if (joint._registered) return;
    joint._registered = true;
    joint._registryIndex = _joints.size();
    _joints.push_back(&joint);
    _jointsPending = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& joint) {
    if (!joint._registered) return;
    joint._registered = false;
    if (joint._registryIndex < _joints.size() && _joints[joint._registryIndex] == &joint) {
        _joints[joint._registryIndex] = nullptr;
        _jointsDirty = true;
    }
}

void PhysicsWorld::AddForce(ConstantForce2D& force) {
    if (force._registered) return;
    force._registered = true;
    force._registryIndex = _forces.size();
    _forces.push_back(&force);
}

void PhysicsWorld::RemoveForce(ConstantForce2D& force) {
    if (!force._registered) return;
    force._registered = false;
    if (force._registryIndex < _forces.size() && _forces[force._registryIndex] == &force) {
        _forces[force._registryIndex] = nullptr;
        _forcesDirty = true;
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnFrameStart() { _unloading = nullptr; }

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    // Its objects are about to go: contacts they end are not worth reporting.
    _unloading = &scene;
}

void PhysicsWorld::OnFixedStep() {
    _unloading = nullptr;
    SyncBeforeStep();
    ++_stepCount;
    if (_skipStepsAtRest && AtRest()) {
        DispatchTriggers();  // a collider removed since the last step may have ended a contact
        return;
    }
    _edited = false;
    const float dt = Time::fixedDeltaTime / static_cast<float>(_substeps);
    for (int i = 0; i < _substeps; ++i) {
        auto before = std::chrono::steady_clock::now();
        _world->Step(dt, _velocityIterations, _positionIterations);
        ++_box2dStepCount;
        _box2dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        MeasureJoints(dt);  // a peak in any sub-step breaks a joint
    }
    _world->ClearForces();
    // Nothing has moved a transform since the sync: then the poses written back are
    // the only changes, and each body and collider already agrees with them (a body
    // notes its own write; an attached collider's chain stops below its body). Only
    // a body nested under another body follows its parent's write at the next sync,
    // so with one of those the next sync still looks at everything.
    const bool untouchedSinceSync = Transform::changeCount() == _syncedChangeCount;
    WriteAfterStep();
    if (untouchedSinceSync && _maxNestDepth == 0 && !_membersChanged) _syncedChangeCount = Transform::changeCount();
    DispatchJointBreaks();
    DispatchTriggers();
}

bool PhysicsWorld::AtRest() const {
    // With every body asleep, Box2D's step solves no island, moves nothing and reads
    // no contact: it changes nothing unless the world was edited since (a fixture,
    // joint or body made or removed, a pose set, a filter changed), so it is not
    // taken, and the joints, all at rest, keep their readings.
    // Only a Rigidbody2D's body can be awake (the ground and the stand-alone
    // colliders' bodies are static), and their list lies in one piece of memory,
    // where Box2D's own list would be walked one dependent load at a time.
    if (_edited) return false;
    for (const b2Body* b : _box2dBodies) {
        if (b && b->IsAwake()) return false;
    }
    return true;
}

void PhysicsWorld::SyncBeforeStep() {
    if (_bodiesDirty) {
        // Both lists share the bodies' registry index.
        std::erase(_box2dBodies, nullptr);
        Compact(_bodies);
        _bodiesDirty = false;
    }
    if (_collidersDirty) Compact(_colliders), _collidersDirty = false;
    if (_jointsDirty) Compact(_joints), _jointsDirty = false;
    if (_forcesDirty) Compact(_forces), _forcesDirty = false;

    if (!_orphans.empty()) {
        _membersChanged = true;
        auto orphans = std::move(_orphans);
        _orphans.clear();
        for (auto& ref : orphans) {
            Collider2D* c = ref.Get();
            if (c && c->_registered && !c->_attachedToWorld) c->Attach();
        }
    }
    // Following script moves: when no transform or layer changed anywhere since the
    // last sync (a board at rest, whose sleeping bodies write nothing), every body
    // and collider would find itself where it was, so none is visited.
    if (_membersChanged || Transform::changeCount() != _syncedChangeCount) {
        _maxNestDepth = 0;
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            if (Rigidbody2D* b = _bodies[i]) {
                b->SyncFromTransform();
                _maxNestDepth = std::max(_maxNestDepth, b->_nestDepth);
            }
        }
        for (std::size_t i = 0; i < _colliders.size(); ++i) {
            if (Collider2D* c = _colliders[i]) c->SyncBeforeStep();
        }
        _membersChanged = false;
        _syncedChangeCount = Transform::changeCount();
    }
    // Joints out of the world come back once what they wait for is there; with
    // none left out since the last look (see _jointsPending) none is visited.
    if (_jointsPending) {
        _jointsPending = false;
        for (std::size_t i = 0; i < _joints.size(); ++i) {
            Joint2D* j = _joints[i];
            if (j && !j->_joint) j->TryCreate();
        }
    }
    for (std::size_t i = 0; i < _forces.size(); ++i) {
        if (ConstantForce2D* f = _forces[i]) f->Apply();
    }
}

void PhysicsWorld::WriteAfterStep() {
    // A body under another body's object is written after that one, so that its
    // parent already stands where the step put it.
    for (int depth = 0; depth <= _maxNestDepth; ++depth) {
        for (Rigidbody2D* b : _bodies) {
            if (b && b->_nestDepth == depth) b->WriteToTransform();
        }
    }
}

void PhysicsWorld::MeasureJoints(float dt) {
    const float invDt = 1.0f / dt;
    Joint2D::NoteReadingsChanged();
    for (Joint2D* j : _joints) {
        if (!j || !j->_joint) continue;
        // A joint between sleeping bodies is not solved, so its impulse, and the
        // force read from it, stay what they were when its bodies fell asleep: read
        // once at rest, then kept until a body wakes.
        const bool resting = !j->_joint->GetBodyA()->IsAwake() && !j->_joint->GetBodyB()->IsAwake();
        if (!resting || !j->_readAtRest) {
            b2Vec2 f = j->_joint->GetReactionForce(invDt);
            j->_reactionVector = FromB2(f);
            j->_reactionForce = f.Length();
        }
        j->_readAtRest = resting;
        // Break force 0 always breaks, even a joint that carries nothing.
        if (j->_breakForce <= 0.0f || j->_reactionForce > j->_breakForce) {
            j->DestroyJoint();
            j->_broken = true;
            _brokenJoints.push_back(j);
        }
    }
}

void PhysicsWorld::DispatchJointBreaks() {
    if (_brokenJoints.empty()) return;
    auto broken = std::move(_brokenJoints);
    _brokenJoints.clear();
    for (auto& ref : broken) {
        Joint2D* joint = ref.Get();
        if (!joint) continue;
        ForEachLiveComponent(joint->gameObject(), [&](Component& c) {
            Joint2D* still = ref.Get();
            if (!still) return false;
            c.OnJointBreak2D(*still);
            return true;
        });
        if (Joint2D* still = ref.Get()) DestroyImmediate(still);
    }
}

void PhysicsWorld::OnTriggerContact(Collider2D& a, Collider2D& b, bool begin) {
    Collider2D* first = &a;
    Collider2D* second = &b;
    if (first->instanceId() > second->instanceId()) std::swap(first, second);
    PairKey key{first->instanceId(), second->instanceId()};
    if (begin) {
        if (++_triggerPairs[key] == 1) _triggerEvents.push_back({first, second, key, true});
        return;
    }
    auto it = _triggerPairs.find(key);
    if (it == _triggerPairs.end()) return;
    if (--it->second > 0) return;
    _triggerPairs.erase(it);
    if (_unloading && (first->gameObject().scene() == _unloading || second->gameObject().scene() == _unloading)) {
        _enteredPairs.erase(key);
        return;
    }
    _triggerEvents.push_back({first, second, key, false});
}

void PhysicsWorld::DispatchTriggers() {
    // The list grows while we go: a callback that switches a collider off ends its
    // contacts, and those exits are delivered in this same pass.
    auto deliver = [](Collider2D& self, Ref<Collider2D> other, bool enter) {
        Ref<Collider2D> selfRef(&self);
        GameObject* targets[2] = {&self.gameObject(), nullptr};
        Rigidbody2D* rb = self.attachedRigidbody();
        if (rb && &rb->gameObject() != &self.gameObject()) targets[1] = &rb->gameObject();
        std::vector<Ref<GameObject>> objects{targets[0], targets[1]};
        for (auto& object : objects) {
            GameObject* go = object.Get();
            if (!go || !selfRef) continue;
            ForEachLiveComponent(*go, [&](Component& c) {
                Collider2D* o = other.Get();
                if (!o) return false;
                if (enter) {
                    c.OnTriggerEnter2D(*o);
                } else {
                    c.OnTriggerExit2D(*o);
                }
                return true;
            });
        }
    };
    for (std::size_t i = 0; i < _triggerEvents.size(); ++i) {
        TriggerEvent ev = _triggerEvents[i];
        if (ev.dropped) continue;
        if (ev.enter) {
            Collider2D* a = ev.a.Get();
            Collider2D* b = ev.b.Get();
            if (_enteredPairs.count(ev.key)) continue;
            // A collider switched off by an earlier callback no longer touches anything.
            if (!a || !b || !a->isInWorld() || !b->isInWorld()) continue;
            _enteredPairs.insert(ev.key);
            deliver(*a, ev.b, true);
            if (Collider2D* still = ev.b.Get()) deliver(*still, ev.a, true);
            continue;
        }
        if (!_enteredPairs.count(ev.key)) continue;
        // A contact that Box2D rebuilt between two steps (a body type change, a
        // re-made shape) never really ended: drop the pair of events.
        bool rebuilt = false;
        for (std::size_t j = i + 1; j < _triggerEvents.size(); ++j) {
            TriggerEvent& later = _triggerEvents[j];
            if (later.enter && !later.dropped && later.key == ev.key) {
                later.dropped = true;
                rebuilt = true;
                break;
            }
        }
        if (rebuilt) continue;
        _enteredPairs.erase(ev.key);
        Collider2D* a = ev.a.Get();
        Collider2D* b = ev.b.Get();
        if (!a || !b) continue;
        deliver(*a, ev.b, false);
        if (Collider2D* still = ev.b.Get()) deliver(*still, ev.a, false);
    }
    _triggerEvents.clear();
}

}  // namespace engine
