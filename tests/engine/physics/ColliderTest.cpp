// Colliders: being in or out of the world, shapes, placement on bodies, layers.
#include "PhysicsTestSupport.h"
#include "support/CaseNames.h"

using namespace engine;
using namespace physics_test;

namespace {

class ColliderTest : public PhysicsTest {};

// How a collider is taken out of the world in the table below.
enum class SwitchOff { Object, Component };

class ColliderSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

// Each way of switching off must take the collider out of the world and put it back. The ground is
// centred at -0.5 and 1 m high, so its top is at y = 0 and a 1 m box rests on it at y = 0.5.
TEST_P(ColliderSwitchTest, SwitchedOffGroundStopsHoldingTheBoxAndComesBack) {
    GameObject* ground = MakeBox("ground", {0, -0.5f}, {10, 1});
    GameObject* box = MakeBox("box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* groundCollider = ground->GetComponent<BoxCollider2D>();
    Steps(60);  // settled, and asleep by now
    ASSERT_NEAR(box->transform().position().y, 0.5f, 0.02f);

    auto setOn = [&](bool on) {
        if (GetParam() == SwitchOff::Object) {
            ground->SetActive(on);
        } else {
            groundCollider->SetEnabled(on);
        }
    };
    setOn(false);
    // Checked before a step runs: the collider has to leave the world within the call itself.
    EXPECT_FALSE(groundCollider->isInWorld());
    // Nothing here wakes the box by hand, so taking the ground away must do it. At 9.81 m/s²
    // fifteen steps of 0.02 s give a fall of about 0.45 m, from 0.5 to near 0.05, well past the
    // 0.2 limit.
    Steps(15);
    float fallen = box->transform().position().y;
    EXPECT_LT(fallen, 0.2f);

    // Back on, it holds again: a second box dropped on it lands.
    setOn(true);
    EXPECT_TRUE(groundCollider->isInWorld());
    // Set at x = 4, still over the ground, which ends at x = 5, but clear of the first box, which
    // has sunk into the ground at x = 0.
    GameObject* second = MakeBox("second", {4, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(100);
    EXPECT_NEAR(second->transform().position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ColliderSwitchTest, ::testing::Values(SwitchOff::Object, SwitchOff::Component),
                         [](const auto& info) {
                             // GoogleTest builds the test name from this string, so each value
                             // needs a distinct name made of letters, digits or underscores.
                             return std::string(info.param == SwitchOff::Object ? "Object" : "Component");
                         });

TEST_F(ColliderTest, ChildColliderMovesWithItsParentsBodyAtItsOffset) {
    GameObject* body = GameObject::Create("body");
    body->transform().SetPosition({0, 5});
    auto* rb = body->AddComponent<Rigidbody2D>();
    // Kinematic, so gravity leaves the body at (0, 5) and only the rotation set below moves the
    // arm.
    rb->SetIsKinematic(true);
    // The position is a world one: under a parent at (0, 5) it leaves the arm 2 m to the right of
    // the body. No body type is passed, so the collider has to find the parent's body.
    GameObject* arm = MakeBox("arm", {2, 5}, {1, 1}, std::nullopt, &body->transform());
    auto* armCollider = arm->GetComponent<Collider2D>();
    EXPECT_EQ(armCollider->attachedRigidbody(), rb);
    EXPECT_EQ(world().bodyCount(), 1);  // no static body of its own

    // Turn the body by 90 degrees: the arm swings from (2, 5) to (0, 7).
    rb->SetRotation(90.0f);
    Steps(1);
    // The body has no collider of its own, so the arm is the only thing the ray can meet. Centred
    // at (0, 7) and 1 m high, it has its top face at 7.5.
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, armCollider);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, 7.5f, 1e-3f);
}

TEST_F(ColliderTest, CollidersJoinABodyAddedLaterAndLeaveWhenItGoes) {
    GameObject* go = MakeBox("crate", {0, 3}, {1, 1});
    auto* collider = go->GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Adding the body must take over a collider that was there first, without a step in between.
    // The count of one shows that the earlier static body is gone.
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_EQ(world().bodyCount(), 1);
    Steps(10);
    EXPECT_LT(go->transform().position().y, 3.0f);

    // Without the body it stands alone again where it is.
    DestroyImmediate(rb);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->isInWorld());
    float y = go->transform().position().y;
    Steps(10);
    // Exact equality is meant: without a body nothing may move the object, not even by a rounding
    // error.
    EXPECT_EQ(go->transform().position().y, y);
    // Asks at the height reached by falling, so a shape put back at the starting height of 3 would
    // not pass unless the crate had hardly moved.
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), collider);
}

TEST_F(ColliderTest, StandAloneColliderFollowsItsTransform) {
    GameObject* wall = MakeBox("wall", {0, 0}, {1, 1});
    wall->transform().SetPosition({5, 0});
    // Moving the transform does not move the shape in the physics world at once. Queries see the
    // old place until the next step carries the change over.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), wall->GetComponent<Collider2D>());  // not before the step
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), wall->GetComponent<Collider2D>());
    // A scale change rebuilds the shape.
    wall->transform().SetLocalScale({4, 1, 1});
    Steps(1);
    // Four times as wide, the wall spans x from 3 to 7. The point at 6.8 lies outside the old span
    // of 4.5 to 5.5, so only a rebuilt shape contains it.
    EXPECT_EQ(Physics2D::OverlapPoint({6.8f, 0}), wall->GetComponent<Collider2D>());
}

// No step runs in this test: bounds and the collider's own OverlapPoint must follow the current
// transform and settings directly, unlike queries on the physics world.
TEST_F(ColliderTest, BoundsAndOverlapFollowSizeOffsetScaleAndRotation) {
    GameObject* go = GameObject::Create("box");
    go->transform().SetPosition({1, 2});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 3});
    box->SetOffset({0.5f, 0});
    Rect b = box->bounds();
    EXPECT_NEAR(b.xMin(), 1.0f, 1e-5f);  // centre at 1 + 0.5 * 2, width 2
    EXPECT_NEAR(b.xMax(), 3.0f, 1e-5f);
    EXPECT_NEAR(b.yMin(), 0.5f, 1e-5f);
    EXPECT_NEAR(b.yMax(), 3.5f, 1e-5f);
    EXPECT_TRUE(box->OverlapPoint({2.9f, 3.4f}));
    EXPECT_FALSE(box->OverlapPoint({0.9f, 2}));

    // The turn swaps the 2 by 3 extents to 3 by 2. It also swings the scaled offset of 1 m from +x
    // to +y, which moves the centre from (2, 2) to (1, 3).
    go->transform().SetRotation(90.0f);
    b = box->bounds();
    EXPECT_NEAR(b.width, 3.0f, 1e-4f);
    EXPECT_NEAR(b.height, 2.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 3.0f, 1e-4f);
}

struct CapsuleCase {
    const char* name;
    Vector2 size;
    CapsuleDirection2D direction;
    Vector2 inside;   // a point inside, relative to the centre
    Vector2 outside;  // a point inside the bounding box but outside the rounded end
    // Differs from size when the capsule is shorter along its direction than it is wide, since the
    // round ends alone then need the full width.
    Vector2 boundsSize;
};

class CapsuleTest : public PhysicsTest, public ::testing::WithParamInterface<CapsuleCase> {};

// The capsule stays at the origin, so the points of a case, given relative to the centre, serve as
// world points too. For the vertical 1 by 3 case the upper end is a circle of radius 0.5 around
// (0, 1). The outside point (0.45, 1.45) is 0.64 m from there, yet within the bounding box.
TEST_P(CapsuleTest, ShapeHasRoundEndsAlongItsDirection) {
    const CapsuleCase& c = GetParam();
    GameObject* go = GameObject::Create("capsule");
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize(c.size);
    capsule->SetDirection(c.direction);
    Rect b = capsule->bounds();
    EXPECT_NEAR(b.width, c.boundsSize.x, 1e-5f) << c.name;
    EXPECT_NEAR(b.height, c.boundsSize.y, 1e-5f) << c.name;
    EXPECT_TRUE(capsule->OverlapPoint(c.inside)) << c.name;
    EXPECT_FALSE(capsule->OverlapPoint(c.outside)) << c.name;
    // The physics world agrees with the geometry.
    EXPECT_EQ(Physics2D::OverlapPoint(c.inside), capsule) << c.name;
    EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CapsuleTest,
    ::testing::Values(
        CapsuleCase{"vertical", {1, 3}, CapsuleDirection2D::Vertical, {0, 1.45f}, {0.45f, 1.45f}, {1, 3}},
        CapsuleCase{"horizontal", {3, 1}, CapsuleDirection2D::Horizontal, {1.45f, 0}, {1.45f, 0.45f}, {3, 1}},
        // Wider than long: a disc as wide as the capsule.
        CapsuleCase{"shortIsADisc", {2, 1}, CapsuleDirection2D::Vertical, {0, 0.9f}, {0.9f, 0.9f}, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The zone spans y from -0.5 to 0.5 and the capsule is 1.5 m high, so they touch while the
// walker's centre is between 1.25 and -1.25. Ending below -2 proves it has passed right through,
// so exactly one enter and one exit are due.
TEST_F(ColliderTest, CapsuleFallingIntoATriggerCountsAsOneContact) {
    GameObject* zone = MakeBox("zone", {0, 0}, {4, 1});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* rec = zone->AddComponent<CallbackRecorder>();
    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({0, 3});
    walker->AddComponent<Rigidbody2D>();
    walker->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.5f});
    Steps(60);
    EXPECT_LT(walker->transform().position().y, -2.0f);
    EXPECT_EQ(rec->enters.size(), 1u);
    EXPECT_EQ(rec->exits.size(), 1u);
}

TEST_F(ColliderTest, TooSmallShapeIsLeftOutWithAWarning) {
    // Must exist before the box is made, because the warning comes while the box is being set up.
    LogCapture log;
    GameObject* go = MakeBox("speck", {0, 0}, {0.001f, 1});
    EXPECT_FALSE(go->GetComponent<Collider2D>()->isInWorld());
    EXPECT_EQ(log.CountContaining("too small"), 1);
    // A refused shape must not leave an empty static body behind.
    EXPECT_EQ(world().bodyCount(), 0);
    // A usable size brings the collider into the world within the call, with no step and no need
    // to add it again.
    go->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    EXPECT_TRUE(go->GetComponent<Collider2D>()->isInWorld());
}

TEST_F(ColliderTest, FrictionDecidesWhetherABoxSlidesDownASlope) {
    // A 20 degree slope needs a friction above tan 20 = 0.36 to hold; a pair mixes
    // its two values as their geometric mean.
    GameObject* slope = MakeBox("slope", {0, 0}, {20, 1});
    slope->transform().SetRotation(20.0f);
    slope->GetComponent<Collider2D>()->SetMaterial({1.0f, 0.0f});
    auto place = [&](const char* name, float x, float friction) {
        // Works in the slope's own frame: half the slope's thickness, half the box's height and a
        // gap of 1 cm, so the box starts just above the surface without overlapping it.
        Vector2 onTop = slope->transform().TransformPoint({x, 0.5f + 0.25f + 0.01f});
        GameObject* box = MakeBox(name, onTop, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
        box->transform().SetRotation(20.0f);
        box->GetComponent<Collider2D>()->SetMaterial({friction, 0.0f});
        return box;
    };
    // Mixed with the slope's 1.0, a friction of 0.8 gives sqrt(0.8) = 0.89, well above 0.36. The
    // other box gets sqrt(0) = 0, so nothing holds it.
    GameObject* grippy = place("grippy", -3.0f, 0.8f);
    GameObject* slippery = place("slippery", 3.0f, 0.0f);
    Vector2 grippyStart = grippy->transform().position().xy();
    Vector2 slipperyStart = slippery->transform().position().xy();
    Steps(50);
    EXPECT_LT(Vector2::Distance(grippy->transform().position().xy(), grippyStart), 0.05f);
    // Without friction the pull along the slope is g sin 20, about 3.36 m/s², which makes roughly
    // 1.7 m in the 1 s run.
    EXPECT_GT(Vector2::Distance(slippery->transform().position().xy(), slipperyStart), 1.0f);

    // Made slippery while resting, it starts to slide.
    grippy->GetComponent<Collider2D>()->SetMaterial({0.0f, 0.0f});
    // A box at rest may have fallen asleep, and a sleeping body is not moved by the solver,
    // whatever its friction is now.
    grippy->GetComponent<Rigidbody2D>()->WakeUp();
    Steps(50);
    EXPECT_GT(Vector2::Distance(grippy->transform().position().xy(), grippyStart), 1.0f);
}

// ---------------------------------------------------------------- layers

struct LayerCase {
    const char* name;
    bool ignore;
    bool expectHeld;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsPassThroughEachOther) {
    const LayerCase& c = GetParam();
    Physics2D::IgnoreLayerCollision(8, 9, c.ignore);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), c.ignore);
    GameObject* ground = MakeBox("ground", {0, -0.5f}, {10, 1});
    ground->SetLayer(9);
    GameObject* box = MakeBox("box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    box->SetLayer(8);
    Steps(50);
    // A held box ends at y = 0.5. One that passes through falls for 1 s, nearly 5 m, so 0.4
    // separates the two outcomes clearly.
    EXPECT_EQ(box->transform().position().y > 0.4f, c.expectHeld) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"collide", false, true}, LayerCase{"ignore", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, LayerChangesAndMatrixChangesApplyToBodiesAlreadyTouching) {
    GameObject* ground = MakeBox("ground", {0, -0.5f}, {10, 1});
    ground->SetLayer(9);
    GameObject* box = MakeBox("box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(30);
    ASSERT_NEAR(box->transform().position().y, 0.5f, 0.02f);

    // Moving the box to a layer that ignores the ground drops it.
    Physics2D::IgnoreLayerCollision(10, 9);
    box->SetLayer(10);
    // The box has been resting and may be asleep, so it is woken to make the new layer take effect
    // on its contact.
    box->GetComponent<Rigidbody2D>()->WakeUp();
    Steps(15);
    EXPECT_LT(box->transform().position().y, 0.3f);

    // A second box rests, until the matrix changes under it.
    GameObject* other = MakeBox("other", {4, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(30);
    ASSERT_NEAR(other->transform().position().y, 0.5f, 0.02f);
    // The second box was never given a layer, so it is on layer 0, and this pair is the one
    // holding it up.
    Physics2D::IgnoreLayerCollision(0, 9);
    other->GetComponent<Rigidbody2D>()->WakeUp();
    Steps(15);
    EXPECT_LT(other->transform().position().y, 0.3f);
}

TEST_F(ColliderTest, LayerMatrixRefusesLayersOutOfRange) {
    LogCapture log;
    Physics2D::IgnoreLayerCollision(3, 32);
    Physics2D::IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(log.CountContaining("0..31"), 2);
    // The refused calls must leave the row of layer 3 untouched, with every bit still set. One
    // ignored pair then clears one bit in each of the two rows: bit 5 for layer 3, bit 3 for layer
    // 5.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), 0xFFFFFFFFu);
    Physics2D::IgnoreLayerCollision(3, 5);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1u << 5));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(5), ~(1u << 3));
}

TEST_F(ColliderTest, DebugOutlinesListEveryColliderInTheWorld) {
    MakeBox("ground", {0, -0.5f}, {10, 1});
    GameObject* box = MakeBox("box", {0, 3}, {1, 2}, RigidbodyType2D::Dynamic);
    GameObject* zone = GameObject::Create("zone");
    auto* capsule = zone->AddComponent<CapsuleCollider2D>();
    capsule->SetIsTrigger(true);
    GameObject* off = MakeBox("off", {0, 0}, {1, 1});
    off->SetActive(false);
    box->transform().SetRotation(90.0f);
    Steps(1);

    auto outlines = world().DebugOutlines();
    // The inactive box is left out, which leaves three. The checks below rely on the outlines
    // coming in the order the objects were made.
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_TRUE(outlines[0].isStatic);
    EXPECT_FALSE(outlines[1].isStatic);
    EXPECT_TRUE(outlines[2].isTrigger);
    // The turned box lies on its side: its corners span 2 m across and 1 m up.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vector2 p : outlines[1].points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(outlines[1].points.size(), 4u);
    EXPECT_NEAR(maxX - minX, 2.0f, 1e-3f);
    EXPECT_NEAR(maxY - minY, 1.0f, 1e-3f);
    // Round ends are drawn as a chain of points, so a capsule needs many more than the four
    // corners of a box.
    EXPECT_GT(outlines[2].points.size(), 8u);
}

}  // namespace
