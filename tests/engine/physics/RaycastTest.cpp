// Ray casts and point queries: the first collider hit, within the layers asked.
#include <cmath>
#include <limits>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Along +x from the origin: a trigger at 1 (layer 0), a box at 2 (layer 8), a box
// at 5 (layer 9); all 1 m wide.
class RaycastTest : public PhysicsTest {
protected:
    // Runs before each test and each table row, so a test may change the scene freely. The boxes
    // are placed by their centres: near covers x from 2 to 3, far from 5 to 6, the trigger from
    // 0.5 to 1.5.
    void SetUp() override {
        trigger = MakeBox("trigger", {1, 0}, {1, 1});
        trigger->GetComponent<Collider2D>()->SetIsTrigger(true);
        near = MakeBox("near", {2.5f, 0}, {1, 1});
        near->SetLayer(8);
        far = MakeBox("far", {5.5f, 0}, {1, 1});
        far->SetLayer(9);
        Steps(1);
    }
    GameObject* trigger = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

struct RayCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    std::uint32_t mask;
    bool hitTriggers;
    const char* expectHit;  // object name, or nullptr for no hit
    float expectDistance;
};

// Takes the scene from RaycastTest and adds only the table parameter.
class RaycastTableTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

constexpr float INF = std::numeric_limits<float>::infinity();

TEST_P(RaycastTableTest, FirstHitWithinMaskAndDistance) {
    const RayCase& c = GetParam();
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, c.hitTriggers);
    if (!c.expectHit) {
        // The message is built only when the check fails, which means there was a hit, so the
        // collider it reads is not null.
        EXPECT_FALSE(hit) << c.name << " hit " << hit.collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expectHit) << c.name;
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f) << c.name;
    // The expected point uses the unit direction, as distances are in metres and not in multiples
    // of the direction. With direction (7, 0) and distance 2 it is x = 2, not 14.
    EXPECT_NEAR(hit.point.x, c.origin.x + c.direction.normalized().x * c.expectDistance, 1e-4f) << c.name;
}

// The ray that starts at 2.5 is inside near. With near's layer in the mask it hits at distance 0;
// with only layer 9 it passes on to far's face at 5, a distance of 2.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTableTest,
    ::testing::Values(
        RayCase{"allLayersHitTheNearest", {0, 0}, {1, 0}, INF, Physics2D::AllLayers, false, "near", 2.0f},
        RayCase{"maskSkipsTheNearLayer", {0, 0}, {1, 0}, INF, 1u << 9, false, "far", 5.0f},
        RayCase{"emptyMaskHitsNothing", {0, 0}, {1, 0}, INF, 0u, false, nullptr, 0.0f},
        RayCase{"triggersOnlyWhenAsked", {0, 0}, {1, 0}, INF, Physics2D::AllLayers, true, "trigger", 0.5f},
        RayCase{"tooShortHitsNothing", {0, 0}, {1, 0}, 1.9f, Physics2D::AllLayers, false, nullptr, 0.0f},
        RayCase{"unnormalisedDirection", {0, 0}, {7, 0}, 2.5f, Physics2D::AllLayers, false, "near", 2.0f},
        RayCase{"otherWayHitsNothing", {0, 0}, {-1, 0}, INF, Physics2D::AllLayers, false, nullptr, 0.0f},
        RayCase{"zeroDirectionHitsNothing", {0, 0}, {0, 0}, INF, Physics2D::AllLayers, false, nullptr, 0.0f},
        RayCase{"negativeDistanceHitsNothing", {0, 0}, {1, 0}, -1.0f, Physics2D::AllLayers, false, nullptr, 0.0f},
        RayCase{"startingInsideHitsAtOnce", {2.5f, 0}, {1, 0}, 1.0f, Physics2D::AllLayers, false, "near", 0.0f},
        RayCase{"startingInsideAMaskedBox", {2.5f, 0}, {1, 0}, INF, 1u << 9, false, "far", 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, HitReportsNormalFractionAndBody) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 4.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-5f);
    // The fraction is a share of the ray's length: near's face at 2 m on a 4 m ray gives 0.5.
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    RaycastHit2D inside = Physics2D::Raycast({2.5f, 0}, {0, 1}, 1.0f);
    // A ray starting inside has no face to take a normal from, so it reports the reverse of its
    // direction, here (0, -1) for a ray going up.
    EXPECT_EQ(inside.normal, Vector2(0, -1));
    EXPECT_EQ(inside.fraction, 0.0f);
}

TEST_F(RaycastTest, CollidersOutOfTheWorldAreNotSeen) {
    // No step follows, so the very next query must already miss the box and reach the one behind
    // it.
    near->SetActive(false);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
}

TEST_F(RaycastTest, OverlapPointFollowsMaskAndTriggers) {
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.4f}), near->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.4f}, 1u << 9), nullptr);
    // The point lies in the middle of the trigger, which is skipped unless the last argument asks
    // for triggers, as the next check does.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}, Physics2D::AllLayers, true), trigger->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
}

}  // namespace
