#pragma once
// A weld: keeps the two bodies' relative position and angle as they were when the
// joint was made.
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
protected:
    b2Joint* CreateBox2DJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                              const b2Vec2& localAnchorB, float referenceAngle) override;
};

}  // namespace engine
