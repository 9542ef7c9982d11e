#pragma once
// A 2D rigid body: puts its GameObject (and the colliders on it and below it) under
// the physics world's control.
//
// While enabled on an active object the body exists in the world. After every
// physics step its pose is written to the Transform; a Transform moved by a script
// between steps teleports the body before the next one (velocity is kept). Angles
// are degrees, as everywhere in the engine; forces are newtons, masses kilograms.
// Settings made while the body is out of the world are kept and applied when it
// enters it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // --- Kind of body. Switching at run time keeps the pose; a kinematic body made
    // dynamic starts to fall, a body made static stops.
    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    // --- Mass and motion settings.
    float mass() const { return _mass; }
    // Kilograms, finite and > 0; anything else is refused with a warning. The centre
    // of mass and rotational inertia follow the solid colliders' shapes.
    void SetMass(float kilograms);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return _drag; }  // linear damping, >= 0
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // --- Motion. Velocity in metres per second, angular velocity in degrees per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force: applied over the next physics step (all its sub-steps). Impulse:
    // changes velocity at once.
    // Only a dynamic body in the world reacts; otherwise nothing happens.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // --- Pose of the body (the Transform's when it is out of the world).
    Vector2 position() const;
    float rotation() const;  // degrees
    // Moves the body and its Transform at once, keeping the velocity.
    void SetPosition(Vector2 worldPosition);
    void SetRotation(float degrees);
    Vector2 worldCenterOfMass() const;
    float inertia() const;  // kg m^2 about the centre of mass; 0 out of the world

    bool IsAwake() const;
    void WakeUp();
    // True while the body is in the physics world.
    bool isSimulated() const { return _body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics module and tools; nullptr out of the world.
    b2Body* box2dBody() const { return _body; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void RefreshParentCache();
    void RefreshNestedBodies();
    // Pose the Transform shows now, from the cached parent placement.
    Vector2 CachedWorldPosition() const;
    float CachedWorldRotation() const;
    // Before a step: teleports the body when its Transform was moved. True if moved.
    bool SyncFromTransform();
    // After a step: writes the body's pose into the Transform.
    void WriteToTransform();
    void WritePose(Vector2 position, float degrees);

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    // Kept while out of the world, so a body switched off and on again moves on.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;  // radians per second

    b2Body* _body = nullptr;
    PhysicsWorld* _world = nullptr;
    std::vector<Collider2D*> _colliders;  // attached to this body, in attach order
    std::size_t _registryIndex = 0;

    // Transform sync: what the Transform looked like when we last wrote or read it.
    std::uint64_t _ownVersion = 0;
    std::uint64_t _parentSignature = 0;
    Vector2 _syncedPosition;
    float _syncedRotation = 0.0f;
    bool _hasParent = false;
    Affine2 _parentToWorld;
    Affine2 _worldToParent;
    float _parentRotation = 0.0f;
    int _nestDepth = 0;  // bodies among the ancestors; deeper ones are written later
    Vector2 _writtenPosition;  // the body's pose when last written to the Transform
    float _writtenAngle = 0.0f;
};

}  // namespace engine
