// Joints: hinges and welds, reaction forces, breaking, and bodies going away.
#include <cmath>
#include <limits>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

class JointTest : public PhysicsTest {};

// Pushes its body down with a force that grows by `rate` newtons every step, and
// keeps what its hinge reported after each step.
class GrowingLoad : public Component {
public:
    void FixedUpdate() override {
        ++step;
        if (auto* h = hinge.Get()) seen.push_back(h->reactionForce());
        gameObject().GetComponent<Rigidbody2D>()->AddForce({0, -rate * static_cast<float>(step)});
    }
    Ref<HingeJoint2D> hinge;
    float rate = 2.0f;
    int step = 0;
    std::vector<float> seen;
};

// A 2 m bar of 1 kg, hinged to the world at both ends.
struct HingedBar {
    GameObject* bar;
    HingeJoint2D* left;
    HingeJoint2D* right;
};

HingedBar MakeHingedBar(float leftBreak, float rightBreak) {
    GameObject* bar = MakeBox("bar", {0, 0}, {2, 0.2f}, RigidbodyType2D::Dynamic);
    auto* left = bar->AddComponent<HingeJoint2D>();
    left->SetAnchor({-1, 0});
    left->SetBreakForce(leftBreak);
    auto* right = bar->AddComponent<HingeJoint2D>();
    right->SetAnchor({1, 0});
    right->SetBreakForce(rightBreak);
    return {bar, left, right};
}

TEST_F(JointTest, BarUnderGrowingLoadBreaksExactlyWhenItsReactionPassesTheBreakForce) {
    HingedBar h = MakeHingedBar(60.0f, INF);
    auto* load = h.bar->AddComponent<GrowingLoad>();
    load->hinge = h.left;
    auto* first = h.bar->AddComponent<CallbackRecorder>();
    auto* second = h.bar->AddComponent<CallbackRecorder>();
    GameObject* bystander = GameObject::Create("bystander");
    auto* elsewhere = bystander->AddComponent<CallbackRecorder>();
    Ref<HingeJoint2D> left = h.left;

    int steps = 0;
    while (left && steps < 200) {
        Steps(1);
        ++steps;
    }
    ASSERT_FALSE(left) << "the hinge never broke";
    // Every step before the break measured at most the break force...
    ASSERT_GT(load->seen.size(), 10u);
    for (float f : load->seen) EXPECT_LE(f, 60.0f);
    EXPECT_GT(load->seen.back(), 50.0f);  // ... and the load really was growing to it
    // ... and the step that broke it measured more.
    ASSERT_EQ(first->breaks.size(), 1u);
    EXPECT_GT(first->breakForces[0], 60.0f);
    EXPECT_EQ(second->breaks.size(), 1u);
    EXPECT_TRUE(elsewhere->breaks.empty());

    // The other hinge holds the bar, and nothing more is reported.
    EXPECT_TRUE(h.right->isSimulated());
    EXPECT_EQ(world().jointCount(), 1);
    Steps(20);
    EXPECT_EQ(first->breaks.size(), 1u);
    EXPECT_LT(h.bar->transform().position().y, -0.2f);
}

struct BreakCase {
    const char* name;
    float breakForce;
    Vector2 gravity;
    int expectBreakStep;  // 0: never within the run
};

class BreakForceTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakForceTest, BreaksAtTheExpectedStep) {
    const BreakCase& c = GetParam();
    Physics2D::SetGravity(c.gravity);
    HingedBar h = MakeHingedBar(c.breakForce, INF);
    auto* rec = h.bar->AddComponent<CallbackRecorder>();
    int brokeAt = 0;
    for (int step = 1; step <= 30 && brokeAt == 0; ++step) {
        Steps(1);
        if (!rec->breaks.empty()) brokeAt = step;
    }
    EXPECT_EQ(brokeAt, c.expectBreakStep) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Forces, BreakForceTest,
    ::testing::Values(BreakCase{"zeroBreaksAtOnce", 0.0f, {0, -9.81f}, 1},
                      BreakCase{"zeroBreaksEvenUnloaded", 0.0f, {0, 0}, 1},
                      BreakCase{"negativeCountsAsZero", -5.0f, {0, 0}, 1},
                      BreakCase{"aboveTheLoadHolds", 100.0f, {0, -9.81f}, 0},
                      BreakCase{"infiniteNeverBreaks", INF, {0, -5000.0f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, SettingBreakForceToZeroOnARunningHingeBreaksItAtTheNextStep) {
    HingedBar h = MakeHingedBar(INF, INF);
    auto* rec = h.bar->AddComponent<CallbackRecorder>();
    Steps(10);
    EXPECT_GT(h.left->reactionForce(), 1.0f);
    EXPECT_TRUE(rec->breaks.empty());
    Ref<HingeJoint2D> left = h.left, right = h.right;
    left->SetBreakForce(0.0f);
    right->SetBreakForce(0.0f);
    Steps(1);
    EXPECT_EQ(rec->breaks.size(), 2u);
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
    EXPECT_EQ(world().jointCount(), 0);
}

TEST_F(JointTest, BreakCallbackMayDisableTheOtherHingeAndDestroyObjects) {
    // As a support bar does: on a break both hinges go.
    HingedBar h = MakeHingedBar(0.0f, INF);
    auto* rec = h.bar->AddComponent<CallbackRecorder>();
    Ref<HingeJoint2D> right = h.right;
    GameObject* victim = MakeBox("victim", {5, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    rec->breaks.reserve(4);
    struct Breaker : Component {
        void OnJointBreak2D(Joint2D&) override {
            if (other) other->SetEnabled(false);
            if (victim) DestroyImmediate(victim);
        }
        Ref<HingeJoint2D> other;
        GameObject* victim = nullptr;
    };
    auto* breaker = h.bar->AddComponent<Breaker>();
    breaker->other = right;
    breaker->victim = victim;
    Steps(1);
    EXPECT_EQ(rec->breaks.size(), 1u);
    EXPECT_FALSE(right->isSimulated());
    EXPECT_EQ(world().jointCount(), 0);
    Steps(15);
    EXPECT_LT(h.bar->transform().position().y, -0.3f);  // loose at both ends
}

TEST_F(JointTest, HingeToABodyKeepsTheAnchorsTogetherAndBodiesApartFromCollision) {
    // A bar hinged on a pin that is hinged to the world: a pendulum.
    GameObject* pin = MakeBox("pin", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Dynamic);
    pin->AddComponent<HingeJoint2D>();  // to the world at the pin's centre
    GameObject* bar = MakeBox("bar", {1, 0}, {2, 0.2f}, RigidbodyType2D::Dynamic);
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(pin->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->isSimulated());
    EXPECT_NEAR(hinge->connectedAnchor().x, 0.0f, 1e-6f);  // worked out from where the bar lies

    Steps(40);
    Vector2 barEnd = bar->transform().TransformPoint({-1, 0});
    Vector2 pinPoint = pin->transform().TransformPoint(hinge->connectedAnchor());
    EXPECT_NEAR(Vector2::Distance(barEnd, pinPoint), 0.0f, 0.01f);
    EXPECT_LT(bar->transform().rotation(), -30.0f);  // it swung down
    // The connected pin's angle relative to the bar, from where both started.
    EXPECT_NEAR(hinge->jointAngle(), pin->transform().rotation() - bar->transform().rotation(), 0.01f);
    EXPECT_GT(hinge->reactionForce(), 1.0f);
}

TEST_F(JointTest, WeldKeepsTwoBodiesRelativePose) {
    GameObject* a = MakeBox("a", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    a->AddComponent<HingeJoint2D>()->SetAnchor({-0.5f, 0.5f});  // swings from its corner
    GameObject* b = MakeBox("b", {1.0f, 0.2f}, {1, 0.5f}, RigidbodyType2D::Dynamic);
    b->transform().SetRotation(15.0f);
    b->GetComponent<Rigidbody2D>()->SetMass(3.0f);
    auto* weld = b->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(a->GetComponent<Rigidbody2D>());

    auto relative = [&] {
        Vector2 local = a->transform().InverseTransformPoint(b->transform().position().xy());
        return std::pair{local, b->transform().rotation() - a->transform().rotation()};
    };
    auto [startOffset, startAngle] = relative();
    float maxDrift = 0.0f, maxTurn = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        auto [offset, angle] = relative();
        maxDrift = std::max(maxDrift, Vector2::Distance(offset, startOffset));
        maxTurn = std::max(maxTurn, std::fabs(angle - startAngle));
    }
    EXPECT_GT(std::fabs(a->transform().rotation()), 20.0f);  // the pair really swung
    EXPECT_LT(maxDrift, 0.01f);
    EXPECT_LT(maxTurn, 0.5f);
}

TEST_F(JointTest, DestroyedConnectedBodyTakesTheJointWithoutABreak) {
    GameObject* pin = MakeBox("pin", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
    GameObject* bar = MakeBox("bar", {1, 0}, {2, 0.2f}, RigidbodyType2D::Dynamic);
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(pin->GetComponent<Rigidbody2D>());
    auto* rec = bar->AddComponent<CallbackRecorder>();
    Steps(5);
    ASSERT_EQ(world().jointCount(), 1);

    DestroyImmediate(pin);
    EXPECT_EQ(world().jointCount(), 0);
    EXPECT_FALSE(hinge->isSimulated());
    EXPECT_EQ(hinge->connectedBody(), nullptr);
    Steps(20);
    // Gone for good: not re-made against the world, and nothing reported.
    EXPECT_FALSE(hinge->isSimulated());
    EXPECT_TRUE(rec->breaks.empty());
    EXPECT_LT(bar->transform().position().y, -0.5f);
}

TEST_F(JointTest, JointWaitsForItsBodiesAndComesBackWithThem) {
    GameObject* pin = MakeBox("pin", {0, 0}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
    GameObject* bar = MakeBox("bar", {1, 0}, {2, 0.2f}, RigidbodyType2D::Kinematic);
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->SetEnabled(false);  // built switched off, as a bar's hinges are
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(pin->GetComponent<Rigidbody2D>());
    EXPECT_EQ(world().jointCount(), 0);
    hinge->SetEnabled(true);
    EXPECT_EQ(world().jointCount(), 1);

    pin->SetActive(false);  // the joint leaves with the body...
    EXPECT_FALSE(hinge->isSimulated());
    pin->SetActive(true);
    Steps(1);  // ... and is back at the next step
    EXPECT_TRUE(hinge->isSimulated());

    // Destroying the bar's own object leaves no joint behind.
    DestroyImmediate(bar);
    EXPECT_EQ(world().jointCount(), 0);
    Steps(2);
}

TEST_F(JointTest, JointWithoutABodyWarnsOnceAndStaysOut) {
    LogCapture log;
    GameObject* go = GameObject::Create("loose");
    auto* hinge = go->AddComponent<HingeJoint2D>();
    Steps(3);
    EXPECT_FALSE(hinge->isSimulated());
    EXPECT_EQ(log.CountContaining("has no Rigidbody2D"), 1);
    go->AddComponent<Rigidbody2D>();
    Steps(1);
    EXPECT_TRUE(hinge->isSimulated());

    hinge->SetBreakForce(std::nanf(""));
    EXPECT_EQ(hinge->breakForce(), INF);
    EXPECT_EQ(log.CountContaining("NaN refused"), 1);
}

}  // namespace
