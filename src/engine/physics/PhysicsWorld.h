#pragma once
// The 2D physics world of the running engine: one Box2D world, stepped at every
// fixed step (Time::fixedDeltaTime) after every FixedUpdate.
//
// One fixed step, in order:
//   1. bodies and stand-alone colliders follow Transforms moved by scripts, joints
//      whose bodies are back enter the world, constant forces are applied;
//   2. Box2D steps (SUBSTEPS times, forces acting through all of them); after each
//      sub-step every joint's reaction force is measured and a joint above its
//      break force breaks;
//   3. every moving body's pose goes to its Transform;
//   4. OnJointBreak2D is dispatched for the joints that broke;
//   5. trigger contacts that began or ended are dispatched (OnTriggerEnter2D /
//      OnTriggerExit2D, to both objects).
// When every body sleeps and nothing edited the world since the last step, steps 2
// to 4 are left out: Box2D would change nothing (see AtRest).
// Callbacks never run inside Box2D: they are collected and dispatched in the order
// they happened, with the objects checked for still existing before each call.
//
// Created on first use through PhysicsWorld::Get() (components do that). One unit
// is one metre; gravity is (0, -9.81) m/s^2.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ConstantForce2D;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld final : public RuntimeSystem {
public:
    // How hard the solver works per fixed step. Our structures are chains of bars
    // hinged on light pins, loaded by a walker and by weights; wherever a light body
    // holds a much heavier one (a weight on a bar, a pin made 100 kg after a support
    // breaks: ratios far past 10:1) Box2D's sequential solver lets the joints
    // stretch. Smaller steps cure that better than more iterations do, so each fixed
    // step of 0.02 s is taken as two Box2D steps of 0.01 s at 10 velocity and 4
    // position iterations. Measured on a 6-panel truss (bench/physics): mean hinge
    // gap 4.3 mm under a 5 kg weight and 32 mm with a 40 kg weight and a 100 kg pin,
    // against 5.7 and 47 mm for one step at 20/10 and 18 and 97 mm for one at 10/4,
    // for about the cost of one step at 20/10 (0.7 ms for 300 bars and 600 hinges).
    static constexpr int SUBSTEPS = 2;
    static constexpr int VELOCITY_ITERATIONS = 10;
    static constexpr int POSITION_ITERATIONS = 4;
    static constexpr Vector2 DEFAULT_GRAVITY{0.0f, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, created on first use.
    static PhysicsWorld& Get();
    // The world of the current runtime if it has one (no runtime: nullptr).
    static PhysicsWorld* Find();

    // --- Settings.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    int velocityIterations() const { return _velocityIterations; }
    int positionIterations() const { return _positionIterations; }
    // Both at least 1; other values are refused with a warning.
    void SetIterations(int velocityIterations, int positionIterations);
    // Box2D steps per fixed step, 1..8; other values are refused with a warning.
    int substeps() const { return _substeps; }
    void SetSubsteps(int substeps);

    // --- Layer collision matrix (see Physics2D).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    std::uint32_t LayerCollisionMask(int layer) const;
    bool LayersCollide(int layerA, int layerB) const { return (_layerMasks[layerA & 31] >> (layerB & 31)) & 1u; }

    // --- Queries (see Physics2D).
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                         bool hitTriggers) const;
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask, bool hitTriggers) const;

    // --- Debug drawing: the renderer draws DebugOutlines() while debugDraw is on.
    struct ColliderOutline {
        Collider2D* collider = nullptr;
        bool isTrigger = false;
        bool isStatic = false;  // no body, or a static one
        bool isAwake = false;
        std::vector<Vector2> points;  // closed loop, world space
    };
    bool debugDraw() const { return _debugDraw; }
    void SetDebugDraw(bool on) { _debugDraw = on; }
    // Every collider in the world, in the order they entered it.
    std::vector<ColliderOutline> DebugOutlines() const;

    // --- State, for tests and tools.
    int bodyCount() const;   // Box2D bodies, stand-alone colliders' included
    int jointCount() const;  // joints in the world
    std::uint64_t stepCount() const { return _stepCount; }
    // Wall seconds spent inside Box2D's own steps since the world was made, so a
    // benchmark can set the engine's whole step against the solver's share of it.
    double box2dSeconds() const { return _box2dSeconds; }
    // Box2D steps actually taken (fixed steps at rest take none).
    std::uint64_t box2dStepCount() const { return _box2dStepCount; }
    // On (the default): steps at rest are left out. Off: every fixed step runs
    // Box2D, so a test can show both give the same simulation.
    void SetSkipStepsAtRest(bool skip) { _skipStepsAtRest = skip; }
    b2World& box2dWorld() { return *_world; }

    // --- Frame loop.
    int order() const override { return -100; }  // steps before other fixed-step systems
    void OnFixedStep() override;
    void OnFrameStart() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class ConstantForce2D;
    struct Listener;
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct TriggerEvent {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        PairKey key;
        bool enter = true;
        bool dropped = false;
    };

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddOrphan(Collider2D& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    void AddForce(ConstantForce2D& force);
    void RemoveForce(ConstantForce2D& force);
    template <class T>
    void Compact(std::vector<T*>& list);

    void SyncBeforeStep();
    bool AtRest() const;
    // Something changed Box2D's world outside a step (see AtRest).
    void NoteEdit() { _edited = true; }
    void WriteAfterStep();
    void MeasureJoints(float dt);
    void DispatchTriggers();
    void DispatchJointBreaks();
    void OnTriggerContact(Collider2D& a, Collider2D& b, bool begin);
    b2Body* groundBody() const { return _ground; }
    // Before a body enters: a world left empty by the bodies before (a scene
    // unloaded) is made afresh, so a scene plays the same however often it was
    // loaded: Box2D's broad phase and contact order remember what was in it.
    void RenewIfEmpty();

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    b2Body* _ground = nullptr;  // what joints without a connected body hold on to
    bool _used = false;         // a body has entered since the world was made
    int _velocityIterations = VELOCITY_ITERATIONS;
    int _positionIterations = POSITION_ITERATIONS;
    int _substeps = SUBSTEPS;
    std::array<std::uint32_t, 32> _layerMasks;
    bool _debugDraw = false;
    std::uint64_t _stepCount = 0;
    double _box2dSeconds = 0.0;
    std::uint64_t _box2dStepCount = 0;
    bool _skipStepsAtRest = true;
    Scene* _unloading = nullptr;

    // Registries in the order components entered the world; removal leaves a hole
    // that the next step closes, so the order stays the creation order.
    std::vector<Rigidbody2D*> _bodies;
    std::vector<b2Body*> _box2dBodies;  // each registered body's Box2D body, at the same index
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    std::vector<ConstantForce2D*> _forces;
    bool _bodiesDirty = false, _collidersDirty = false, _jointsDirty = false, _forcesDirty = false;
    std::vector<Ref<Collider2D>> _orphans;  // colliders whose body left; re-attached next step
    // Bodies or colliders came or went since the last step's sync; with that and
    // Transform::changeCount() unchanged no body or collider can have been moved.
    bool _membersChanged = true;
    bool _edited = true;
    // A joint left the world or may enter it (a joint or body came, a body went):
    // the next sync tries to put joints back. Cleared by that sync.
    bool _jointsPending = true;
    std::uint64_t _syncedChangeCount = 0;
    int _maxNestDepth = 0;

    std::map<PairKey, int> _triggerPairs;  // touching fixture pairs per collider pair
    std::set<PairKey> _enteredPairs;       // pairs whose enter was delivered
    std::vector<TriggerEvent> _triggerEvents;
    std::vector<Ref<Joint2D>> _brokenJoints;
};

}  // namespace engine
