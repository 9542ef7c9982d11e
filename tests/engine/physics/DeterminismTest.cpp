// The same scene gives the same simulation bit for bit, however frames are cut:
// only the fixed steps decide.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Pushes whatever enters its trigger upwards: callbacks feed back into the physics.
class Bouncer : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        ++hits;
        if (Rigidbody2D* rb = other.attachedRigidbody()) rb->AddForce({0.3f, 4.0f}, ForceMode2D::Impulse);
    }
    int hits = 0;
};

// A kinematic platform that a script slides along x every physics step.
class Slider : public Component {
public:
    void FixedUpdate() override {
        Vector3 p = transform().position();
        transform().SetPosition({p.x + 0.01f, p.y, p.z});
    }
};

struct RunResult {
    std::vector<std::uint32_t> state;  // every body's pose and velocity, as bits
    std::uint64_t steps = 0;
    int bounces = 0;
    int breaks = 0;
};

// A small level: ground, a hinged road of bars with a weight on it, a pile of
// boxes, a moving platform, a trigger that bounces, a hinge that will break.
RunResult Simulate(const std::vector<double>& frames, int repeat) {
    Runtime rt;
    MakeBox("ground", {0, -0.5f}, {40, 1});
    std::vector<Rigidbody2D*> bodies;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        GameObject* bar = MakeBox("bar", {-3.0f + static_cast<float>(i) + 0.5f, 4}, {1, 0.1f}, RigidbodyType2D::Dynamic);
        bar->SetLayer(8);
        auto* hinge = bar->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-0.5f, 0});
        hinge->SetConnectedBody(previous);
        if (i == 5) bar->AddComponent<HingeJoint2D>()->SetAnchor({0.5f, 0});
        previous = bar->GetComponent<Rigidbody2D>();
        bodies.push_back(previous);
    }
    Physics2D::IgnoreLayerCollision(8, 8);
    GameObject* weight = MakeBox("weight", {0, 5}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
    weight->GetComponent<Rigidbody2D>()->SetMass(3.0f);
    bodies.push_back(weight->GetComponent<Rigidbody2D>());
    for (int i = 0; i < 10; ++i) {
        GameObject* box = MakeBox("box", {8.0f + 0.05f * static_cast<float>(i % 3), 0.5f + 1.05f * static_cast<float>(i)},
                                  {1, 1}, RigidbodyType2D::Dynamic);
        box->transform().SetRotation(static_cast<float>(i) * 3.0f);
        bodies.push_back(box->GetComponent<Rigidbody2D>());
    }
    GameObject* platform = MakeBox("platform", {-10, 1}, {2, 0.2f}, RigidbodyType2D::Kinematic);
    platform->AddComponent<Slider>();
    GameObject* rider = MakeBox("rider", {-10, 1.5f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    bodies.push_back(rider->GetComponent<Rigidbody2D>());
    GameObject* spring = MakeBox("spring", {8, 4.5f}, {3, 0.5f});
    spring->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* bouncer = spring->AddComponent<Bouncer>();
    GameObject* hanger = MakeBox("hanger", {-6, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* weak = hanger->AddComponent<HingeJoint2D>();
    weak->SetAnchor({0, 0.25f});
    weak->SetBreakForce(12.0f);
    hanger->AddComponent<ConstantForce2D>()->SetForce({4.0f, -1.0f});
    auto* hangerRec = hanger->AddComponent<CallbackRecorder>();
    bodies.push_back(hanger->GetComponent<Rigidbody2D>());

    for (int r = 0; r < repeat; ++r) {
        for (double dt : frames) rt.Tick(dt);
    }
    RunResult out;
    for (Rigidbody2D* rb : bodies) {
        for (float f : {rb->position().x, rb->position().y, rb->rotation(), rb->velocity().x, rb->velocity().y,
                        rb->angularVelocity()}) {
            out.state.push_back(Bits(f));
        }
    }
    out.steps = PhysicsWorld::Get().stepCount();
    out.bounces = bouncer->hits;
    out.breaks = static_cast<int>(hangerRec->breaks.size());
    return out;
}

TEST(DeterminismTest, TwoFramePatternsEndInBitwiseIdenticalBodies) {
    // 4 s each: even 10 ms frames, and a ragged pattern with empty and 35 ms frames.
    RunResult even = Simulate({0.01}, 400);
    RunResult ragged = Simulate({0.005, 0.035, 0.0, 0.01, 0.025, 0.015, 0.007, 0.003}, 40);
    ASSERT_EQ(even.steps, 200u);
    ASSERT_EQ(ragged.steps, even.steps);
    EXPECT_GT(even.bounces, 0);  // the run exercised triggers and a break
    EXPECT_EQ(even.breaks, 1);
    EXPECT_EQ(ragged.bounces, even.bounces);
    ASSERT_EQ(ragged.state.size(), even.state.size());
    for (std::size_t i = 0; i < even.state.size(); ++i) {
        ASSERT_EQ(ragged.state[i], even.state[i]) << "body " << i / 6 << " value " << i % 6;
    }
}

}  // namespace
