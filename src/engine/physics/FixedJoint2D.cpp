/*
 * Turns the anchors and angle worked out by Joint2D::TryCreate into a Box2D weld, which lives in
 * the world until Joint2D::DestroyJoint.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint2D::CreateBox2DJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                                        const b2Vec2& localAnchorB, float referenceAngle) {
    b2WeldJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localAnchorA;
    def.localAnchorB = localAnchorB;
    def.referenceAngle = referenceAngle;
    // Box2D takes zero stiffness as a fully stiff angle, not a loose one.
    def.stiffness = 0.0f;  // rigid
    def.damping = 0.0f;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
