// Rigid bodies: kinds, forces, and how bodies and Transforms follow each other.
#include <cmath>

#include <box2d/b2_body.h>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, AFallingBoxLandsOnStaticGroundAndItsTransformFollows) {
    // The narrated case: a ground without a Rigidbody2D is a static body; a 1 m box
    // dropped from 3 m falls, lands, and its Transform shows where the body is.
    MakeBox("ground", {0, -0.5f}, {10, 1});
    GameObject* box = MakeBox("box", {0, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();

    Steps(10);
    EXPECT_LT(box->transform().position().y, 3.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);
    EXPECT_EQ(box->transform().position().y, rb->position().y);

    Steps(150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.01f);
}

TEST_F(BodyTest, KinematicBodyHoldsUntilSwitchedToDynamicThenFalls) {
    GameObject* box = MakeBox("box", {0, 5}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Steps(20);
    EXPECT_EQ(box->transform().position().y, 5.0f);
    EXPECT_TRUE(rb->isKinematic());

    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    Steps(40);  // 0.8 s of free fall: about 3.1 m
    EXPECT_NEAR(box->transform().position().y, 5.0f - 0.5f * 9.81f * 0.8f * 0.8f, 0.1f);
    EXPECT_LT(rb->velocity().y, -7.0f);
}

TEST_F(BodyTest, BodyAtRestLeavesItsTransformUntouched) {
    // Nothing watching a resting bar's Transform should see it change every step.
    GameObject* bar = MakeBox("bar", {1, 2}, {1, 0.2f}, RigidbodyType2D::Kinematic);
    Steps(1);
    std::uint64_t version = bar->transform().version();
    Steps(5);
    EXPECT_EQ(bar->transform().version(), version);
    bar->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(1);
    EXPECT_NE(bar->transform().version(), version);
}

TEST_F(BodyTest, BodyTypeSwitchesAtRunTime) {
    // Dynamic to static stops a falling body where it is; static to dynamic lets it go.
    GameObject* box = MakeBox("box", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Steps(10);
    rb->SetBodyType(RigidbodyType2D::Static);
    float heldAt = box->transform().position().y;
    Steps(10);
    EXPECT_EQ(box->transform().position().y, heldAt);
    EXPECT_EQ(rb->velocity(), Vector2::zero());
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(box->transform().position().y, heldAt - 0.15f);
}

TEST_F(BodyTest, MassSetByHandSurvivesColliderAndTypeChanges) {
    GameObject* box = MakeBox("box", {0, 0}, {2, 1}, RigidbodyType2D::Kinematic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetMass(2.0f);
    rb->SetIsKinematic(false);
    EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 2.0f);
    box->GetComponent<BoxCollider2D>()->SetSize({4, 1});
    EXPECT_FLOAT_EQ(rb->box2dBody()->GetMass(), 2.0f);
    // A solid box's inertia about its centre: m (w^2 + h^2) / 12.
    EXPECT_NEAR(rb->inertia(), 2.0f * (16.0f + 1.0f) / 12.0f, 1e-3f);

    LogCapture log;
    rb->SetMass(0.0f);
    rb->SetMass(std::nanf(""));
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(log.CountContaining("refused"), 2);
}

TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetMass(4.0f);
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.5f);
    // A force acts over one step: v += F / m * dt.
    rb->AddForce({200, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.5f + 200.0f / 4.0f * Time::fixedDeltaTime, 1e-5f);
    // Kinematic bodies ignore forces.
    rb->SetIsKinematic(true);
    rb->AddForce({100, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5f);
}

TEST_F(BodyTest, GravityScaleAndConstantForce) {
    // A balloon: reversed gravity rises; a constant force equal to its weight floats.
    GameObject* balloon = MakeBox("balloon", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    balloon->GetComponent<Rigidbody2D>()->SetGravityScale(-1.0f);
    GameObject* floater = MakeBox("floater", {5, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    floater->GetComponent<Rigidbody2D>()->SetMass(2.0f);
    auto* lift = floater->AddComponent<ConstantForce2D>();
    lift->SetForce({0, 2.0f * 9.81f});

    Steps(25);
    EXPECT_GT(balloon->transform().position().y, 1.0f);
    EXPECT_NEAR(floater->transform().position().y, 0.0f, 1e-4f);

    lift->SetEnabled(false);
    Steps(25);
    EXPECT_LT(floater->transform().position().y, -1.0f);
}

TEST_F(BodyTest, RelativeConstantForceTurnsWithTheBody) {
    Physics2D::SetGravity({0, 0});
    GameObject* rocket = MakeBox("rocket", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    rocket->transform().SetRotation(90.0f);  // its own +x points up
    rocket->AddComponent<ConstantForce2D>()->SetRelativeForce({10, 0});
    Steps(10);
    Vector2 v = rocket->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_GT(v.y, 1.0f);
}

TEST_F(BodyTest, ScriptMovingATransformTeleportsTheBody) {
    MakeBox("ground", {0, -0.5f}, {10, 1});
    GameObject* box = MakeBox("box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    Steps(5);
    rb->SetVelocity({1, 0});

    box->transform().SetPosition({20, 10});
    box->transform().SetRotation(30.0f);
    Steps(1);
    // One step of motion from the new place, velocity kept.
    EXPECT_NEAR(rb->position().x, 20.0f + 1.0f * Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(rb->position().y, 10.0f, 0.01f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 0.01f);
    EXPECT_NEAR(box->transform().position().x, rb->position().x, 1e-5f);
}

TEST_F(BodyTest, ChangingOnlyDepthDoesNotDisturbTheBody) {
    // Bars get a z for drawing order while they fall; x, y and the body stay put:
    // a twin that keeps its depth falls exactly alike.
    GameObject* box = MakeBox("box", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* twin = MakeBox("twin", {3, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(3);
    Vector3 p = box->transform().position();
    box->transform().SetPosition({p.x, p.y, 0.03f});
    Steps(5);
    auto* rb = box->GetComponent<Rigidbody2D>();
    auto* twinRb = twin->GetComponent<Rigidbody2D>();
    EXPECT_EQ(box->transform().position().z, 0.03f);
    EXPECT_EQ(rb->position().y, twinRb->position().y);
    EXPECT_EQ(rb->velocity().y, twinRb->velocity().y);
    EXPECT_EQ(rb->position().x, 0.0f);
}

TEST_F(BodyTest, BodyUnderAMovedParentFollowsIt) {
    // A bar sits in a slot; moving the slot's parent moves the bar's body with it.
    GameObject* board = GameObject::Create("board");
    GameObject* slot = GameObject::Create("slot", &board->transform());
    slot->transform().SetLocalPosition({1, 0});
    GameObject* bar = MakeBox("bar", {1, 0}, {1, 0.2f}, RigidbodyType2D::Kinematic, &slot->transform());
    auto* rb = bar->GetComponent<Rigidbody2D>();
    Steps(1);
    board->transform().SetPosition({10, 4});
    board->transform().SetRotation(90.0f);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-4f);
    // Switched to dynamic it falls, and its local placement shows the fall.
    rb->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(rb->position().y, 4.9f);
    EXPECT_NEAR(bar->transform().position().y, rb->position().y, 1e-4f);
    EXPECT_NEAR(bar->transform().position().x, rb->position().x, 1e-4f);
}

TEST_F(BodyTest, ChildBodyUnderAMovingBodyIsWrittenAfterItsParent) {
    // Two free-falling bodies, one the child of the other: each Transform shows its
    // own body, and neither is teleported by the other's write.
    // The parent becomes a body only after its child did.
    GameObject* parent = MakeBox("parent", {0, 10}, {1, 1});
    GameObject* child = MakeBox("child", {3, 10}, {1, 1}, RigidbodyType2D::Dynamic, &parent->transform());
    Steps(1);
    parent->AddComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(20);
    auto* childBody = child->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(child->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(child->transform().position().x, childBody->position().x, 1e-4f);
    EXPECT_NEAR(child->transform().position().y, childBody->position().y, 1e-4f);
    EXPECT_NEAR(parent->transform().position().x, 0.4f, 1e-3f);
    // Both fell freely the same way, the child starting one step earlier.
    EXPECT_LT(childBody->position().y, parent->GetComponent<Rigidbody2D>()->position().y);
}

TEST_F(BodyTest, SettingPositionMovesBodyAndTransformAtOnce) {
    GameObject* box = MakeBox("box", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetPosition({3, 4});
    EXPECT_EQ(box->transform().position().xy(), Vector2(3, 4));
    EXPECT_TRUE(Physics2D::OverlapPoint({3, 4}) == box->GetComponent<Collider2D>());
    Steps(1);
    EXPECT_EQ(rb->position(), Vector2(3, 4));
}

TEST_F(BodyTest, BodySwitchedOffLeavesTheWorldAndComesBackWithItsVelocity) {
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBox("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2, 0});
    int bodies = world().bodyCount();
    box->SetActive(false);
    EXPECT_EQ(world().bodyCount(), bodies - 1);
    EXPECT_FALSE(rb->isSimulated());
    Steps(5);
    EXPECT_EQ(box->transform().position().x, 0.0f);
    box->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vector2(2, 0));
    Steps(5);
    EXPECT_NEAR(box->transform().position().x, 0.2f, 1e-4f);
}

}  // namespace
