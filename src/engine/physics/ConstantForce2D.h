#pragma once
// Pushes the Rigidbody2D of its object with the same force at every physics step
// while enabled.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class ConstantForce2D : public Component {
public:
    // Newtons in world axes, at the centre of mass.
    Vector2 force() const { return _force; }
    void SetForce(Vector2 force);
    // Newtons in the body's own axes (turns with it).
    Vector2 relativeForce() const { return _relativeForce; }
    void SetRelativeForce(Vector2 force);
    // Newton metres, counter-clockwise positive.
    float torque() const { return _torque; }
    void SetTorque(float torque);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Apply();
    void WakeBody();

    Vector2 _force;
    Vector2 _relativeForce;
    float _torque = 0.0f;
    PhysicsWorld* _world = nullptr;
    std::size_t _registryIndex = 0;
    bool _registered = false;
};

}  // namespace engine
