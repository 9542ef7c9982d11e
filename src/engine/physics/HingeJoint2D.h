#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it.
#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
public:
    // Angle of the connected body relative to this one, minus the angle it had when
    // the joint was made; degrees, 0 out of the world.
    float jointAngle() const;

protected:
    b2Joint* CreateBox2DJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                              const b2Vec2& localAnchorB, float referenceAngle) override;
};

}  // namespace engine
