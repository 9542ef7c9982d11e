#pragma once
// The base of the 2D joints: ties this object's Rigidbody2D to a connected body,
// or to a fixed point of the world when there is none.
//
// The joint exists in the physics world while it is enabled on an active object and
// both bodies are in the world; it comes back when they return. A connected body
// that is destroyed takes the joint with it for good (no break is reported).
//
// After every physics step (each Box2D sub-step of it) the joint's reaction force
// is measured. A joint whose reaction force exceeds its break force breaks: it
// leaves the world, every live component of its object hears OnJointBreak2D once,
// and the joint component is then destroyed. A break force of 0 breaks the joint
// at the next step; an infinite one never breaks.
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
public:
    // The body this joint belongs to: the Rigidbody2D of its own object.
    Rigidbody2D* attachedRigidbody() const;
    // nullptr: the joint holds its body to the world.
    Rigidbody2D* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);

    // Anchor on this object, in its local units.
    Vector2 anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    // Anchor on the connected object in its local units (world units without one).
    // With autoConfigureConnectedAnchor (the default) it is computed when the joint
    // enters the world, so that both anchors meet where `anchor` is.
    Vector2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // Whether the two bodies still collide with each other (default false).
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // Newtons; default +infinity. NaN is refused with a warning; below 0 counts as 0.
    float breakForce() const { return _breakForce; }
    void SetBreakForce(float newtons);
    // Magnitude (newtons) of the force the joint applied during the last Box2D step
    // (for a broken joint: the one that broke it); 0 before its first step.
    float reactionForce() const { return _reactionForce; }
    Vector2 reactionForceVector() const { return _reactionVector; }
    // Moves on whenever any joint's reaction force may have been measured anew or any
    // break force was set: while it stands still, every joint's reactionForce() and
    // breakForce() read as before (a board at rest takes no measurements).
    static std::uint64_t readingsVersion() { return _readingsVersion; }

    // True while the joint is in the physics world.
    bool isSimulated() const { return _joint != nullptr; }
    // For the physics module and tools; nullptr out of the world.
    b2Joint* box2dJoint() const { return _joint; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Creates the Box2D joint between bodyA (own) and bodyB, with the anchors given
    // in each body's frame and bodyB's angle minus bodyA's.
    virtual b2Joint* CreateBox2DJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                                      const b2Vec2& localAnchorB, float referenceAngle) = 0;
    // Subclasses call this after a change of a setting the Box2D joint was made with.
    void Rebuild();

private:
    friend class PhysicsWorld;

    // Puts the joint into the world when everything it needs is there.
    void TryCreate();
    void DestroyJoint();
    bool connectedBodyLost() const { return _hasConnectedBody && !_connectedBody; }
    static void NoteReadingsChanged() { ++_readingsVersion; }
    static inline std::uint64_t _readingsVersion = 0;

    Ref<Rigidbody2D> _connectedBody;
    bool _hasConnectedBody = false;
    Vector2 _anchor;
    Vector2 _connectedAnchor;
    bool _autoConfigure = true;
    bool _enableCollision = false;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _reactionForce = 0.0f;
    Vector2 _reactionVector;

    PhysicsWorld* _world = nullptr;
    b2Joint* _joint = nullptr;
    std::size_t _registryIndex = 0;
    bool _registered = false;
    bool _broken = false;
    bool _readAtRest = false;  // the reading was taken with both bodies asleep
    bool _warnedNoBody = false;
};

}  // namespace engine
