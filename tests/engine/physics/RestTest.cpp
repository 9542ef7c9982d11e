// A world whose bodies all sleep is not stepped until something disturbs it, and
// leaving those steps out changes nothing: the same scene run with every step
// taken ends bit for bit the same, whatever woke it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Copies the bytes so that results can be compared bit for bit. A float comparison would treat 0
// and -0 as equal and would never match NaN with itself.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Walks Box2D's own body list and stops at the first body that is awake. A world without bodies
// counts as asleep.
bool AllAsleep() {
    for (b2Body* b = PhysicsWorld::Get().box2dWorld().GetBodyList(); b; b = b->GetNext()) {
        if (b->IsAwake()) return false;
    }
    return true;
}

// Held by reference: a hinge that breaks is destroyed with its joint, and what
// is gone must be read as gone, not through a dangling pointer.
struct Scene {
    // Filled in a fixed order that the disturbances rely on: 0 to 2 are the boxes from the bottom
    // up, 3 to 6 the bars from left to right, and the weight comes last.
    std::vector<engine::Ref<Rigidbody2D>> bodies;
    // Entries 0 to 3 are the left-end hinges of the bars, and entry 4 is the right end of the last
    // bar.
    std::vector<engine::Ref<HingeJoint2D>> hinges;
    engine::Ref<CallbackRecorder> recorder;
};

// Ground, a pile of three boxes, and a road of four bars hinged end to end
// between two fixed points, with a weight on it.
Scene Build() {
    Scene s;
    MakeBox("ground", {0, -0.5f}, {40, 1});
    for (int i = 0; i < 3; ++i) {
        // The ground's top is at y = 0, so the centres 0.5, 1.51 and 2.52 put the lowest box on it
        // and leave a gap of 0.01 between boxes. The pile has to settle before it can sleep.
        GameObject* box = MakeBox("box", {6.0f, 0.5f + 1.01f * static_cast<float>(i)}, {1, 1}, RigidbodyType2D::Dynamic);
        s.bodies.push_back(box->GetComponent<Rigidbody2D>());
    }
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        // The centres are x = -1.5, -0.5, 0.5 and 1.5. With bars 1 wide, the road runs without
        // gaps from -2 to 2.
        GameObject* bar = MakeBox("bar", {-2.0f + static_cast<float>(i) + 0.5f, 3}, {1, 0.1f}, RigidbodyType2D::Dynamic);
        bar->SetLayer(8);
        auto* hinge = bar->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-0.5f, 0});
        // Null for the first bar, whose hinge then holds to a fixed point instead of a neighbour.
        hinge->SetConnectedBody(previous);
        s.hinges.push_back(hinge);
        if (i == 3) {
            auto* end = bar->AddComponent<HingeJoint2D>();
            end->SetAnchor({0.5f, 0});
            s.hinges.push_back(end);
        }
        // Bar 1 carries hinges[1], the hinge whose break force the tests lower, so its recorder is
        // the one that hears the break.
        if (i == 1) s.recorder = bar->AddComponent<CallbackRecorder>();
        previous = bar->GetComponent<Rigidbody2D>();
        s.bodies.push_back(previous);
    }
    // Neighbouring bars meet end to end, so their layer must not collide with itself. One
    // disturbance switches this collision back on.
    Physics2D::IgnoreLayerCollision(8, 8);
    // The weight's underside starts at 3.15 and the top of the bars is at 3.05, so it drops 0.1
    // onto the middle of bar 1.
    GameObject* weight = MakeBox("weight", {-0.5f, 3.3f}, {0.3f, 0.3f}, RigidbodyType2D::Dynamic);
    s.bodies.push_back(weight->GetComponent<Rigidbody2D>());
    return s;
}

struct Outcome {
    std::vector<std::uint32_t> state;  // poses, velocities and hinge readings, as bits
    int breaks = 0;
    int stepsToRest = 0;
    std::uint64_t box2dStepsAtRest = 0;  // Box2D steps taken in 50 fixed steps at rest
};

struct Disturbance {
    std::string name;
    std::function<void(Scene&)> apply;
};

// Runs one scene in three phases: until it sleeps, 50 fixed steps of rest, then the disturbance
// and 150 steps of aftermath. The two runs being compared differ only in skipAtRest.
Outcome Simulate(const Disturbance& disturbance, bool skipAtRest) {
    Runtime rt;
    PhysicsWorld::Get().SetSkipStepsAtRest(skipAtRest);
    Scene scene = Build();
    auto step = [&] { rt.Tick(Time::fixedDeltaTime); };
    Outcome out;
    while (out.stepsToRest < 1500) {
        step();
        ++out.stepsToRest;
        if (AllAsleep()) break;
    }
    // Taken after the scene has fallen asleep, so the difference covers the 50 resting steps and
    // none of the settling.
    const std::uint64_t before = PhysicsWorld::Get().box2dStepCount();
    for (int i = 0; i < 50; ++i) step();
    out.box2dStepsAtRest = PhysicsWorld::Get().box2dStepCount() - before;
    disturbance.apply(scene);
    for (int i = 0; i < 150; ++i) step();
    // As a float this pattern is a NaN, so no finite reading can be mistaken for a destroyed
    // object.
    constexpr std::uint32_t GONE = 0xffffffffu;
    for (const auto& body : scene.bodies) {
        Rigidbody2D* rb = body.Get();
        if (!rb) {
            out.state.push_back(GONE);
            continue;
        }
        for (float f : {rb->position().x, rb->position().y, rb->rotation(), rb->velocity().x, rb->velocity().y,
                        rb->angularVelocity()}) {
            out.state.push_back(Bits(f));
        }
    }
    for (const auto& h : scene.hinges) out.state.push_back(h ? Bits(h->reactionForce()) : GONE);
    // -1 keeps a destroyed recorder apart from one that heard no break.
    out.breaks = scene.recorder ? static_cast<int>(scene.recorder->breaks.size()) : -1;
    return out;
}

TEST(RestTest, ASleepingWorldIsNotSteppedAndEndsAsIfItHadBeen) {
    const std::vector<Disturbance> cases = {
        {"nothing", [](Scene&) {}},
        {"a script lifts the top box", [](Scene& s) {
             // Index 2 is the top box. Moving it through its transform, not its body, checks that
             // a pose set by a script also wakes the world.
             Transform& t = s.bodies[2]->transform();
             t.SetPosition(t.position() + Vector3{0.3f, 0.5f, 0.0f});
         }},
        {"a box is dropped onto the pile", [](Scene&) { MakeBox("new", {6.2f, 5.0f}, {0.6f, 0.6f}, RigidbodyType2D::Dynamic); }},
        {"a hinge's break force falls below its load", [](Scene& s) {
             // Half of the load measured at rest overloads the hinge although nothing in the scene
             // has moved.
             s.hinges[1]->SetBreakForce(s.hinges[1]->reactionForce() * 0.5f);
         }},
        {"a box's collider grows", [](Scene& s) {
             // The lowest box grows from 1 to 1.4 wide while the others rest on it.
             s.bodies[0]->gameObject().GetComponent<BoxCollider2D>()->SetSize({1.4f, 1.0f});
         }},
        {"the bars start colliding with each other", [](Scene&) { Physics2D::IgnoreLayerCollision(8, 8, false); }},
        {"an impulse on the weight", [](Scene& s) { s.bodies.back()->AddForce({0.0f, 2.0f}, ForceMode2D::Impulse); }},
    };
    for (const Disturbance& d : cases) {
        SCOPED_TRACE(d.name);
        const Outcome skipped = Simulate(d, true);
        const Outcome stepped = Simulate(d, false);
        // Simulate gives up at 1500 steps, so a smaller count shows that the loop ended because
        // everything slept.
        ASSERT_LT(skipped.stepsToRest, 1500) << "the scene never came to rest";
        EXPECT_EQ(skipped.stepsToRest, stepped.stepsToRest);
        EXPECT_EQ(skipped.box2dStepsAtRest, 0u);
        EXPECT_EQ(stepped.box2dStepsAtRest, 50u * PhysicsWorld::SUBSTEPS);
        EXPECT_EQ(skipped.breaks, stepped.breaks);
        // Must hold before the loop below, which indexes both vectors with one counter.
        ASSERT_EQ(skipped.state.size(), stepped.state.size());
        for (std::size_t i = 0; i < skipped.state.size(); ++i) ASSERT_EQ(skipped.state[i], stepped.state[i]) << "value " << i;
    }
}

TEST(RestTest, AHingeAtRestWhoseBreakForceFallsBelowItsLoadBreaksAtTheNextStep) {
    Runtime rt;
    Scene scene = Build();
    for (int i = 0; i < 1500 && !AllAsleep(); ++i) rt.Tick(Time::fixedDeltaTime);
    ASSERT_TRUE(AllAsleep());
    ASSERT_GT(scene.hinges[1]->reactionForce(), 0.0f);
    scene.hinges[1]->SetBreakForce(scene.hinges[1]->reactionForce() * 0.5f);
    // A single tick of one fixed step: the world has to notice the lowered limit at once, although
    // it is asleep.
    rt.Tick(Time::fixedDeltaTime);
    // Only the hinge goes when it breaks. The bar and its recorder stay, so the count can still be
    // read.
    ASSERT_TRUE(scene.recorder);
    EXPECT_EQ(scene.recorder->breaks.size(), 1u);
}

}  // namespace
