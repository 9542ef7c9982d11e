/*
 * Builds a Box2D revolute joint from what Joint2D::TryCreate hands over and reads its angle back
 * in degrees.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/Mathf.h"

namespace engine {

float HingeJoint2D::jointAngle() const {
    if (!isSimulated()) return 0.0f;
    // The cast relies on CreateBox2DJoint making a revolute joint.
    return static_cast<const b2RevoluteJoint*>(box2dJoint())->GetJointAngle() * Mathf::Rad2Deg;
}

b2Joint* HingeJoint2D::CreateBox2DJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                                        const b2Vec2& localAnchorB, float referenceAngle) {
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localAnchorA;
    def.localAnchorB = localAnchorB;
    // Box2D subtracts this, so bodies 30 degrees apart at creation read 0.
    def.referenceAngle = referenceAngle;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
