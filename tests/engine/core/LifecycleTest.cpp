// The order in which the frame loop calls a component's hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// These tests record component hooks as text in this shared list and compare it with the exact
// order expected. A frame runs pending Start calls, then the fixed steps that are due, then Update
// and LateUpdate, and last the deferred destructions. Awake and OnEnable come outside that order,
// as soon as a component lands on an active object. Tests often clear the list after setup so that
// only the step under test remains. The list is global, so a test that uses it must start by
// clearing it.
std::vector<std::string> gCalls;

// Logs its id and the hook's name for each hook it overrides. Since it overrides the whole set, it
// also stands for a component with every hook in the dispatch tests.
class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : _id(std::move(id)) {}
    void Awake() override { gCalls.push_back(_id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(_id + ".OnEnable"); }
    void Start() override { gCalls.push_back(_id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(_id + ".FixedUpdate"); }
    void Update() override {
        gCalls.push_back(_id + ".Update");
        // Runs after the entry is logged, so whatever it creates or destroys appears in the list
        // behind this Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { gCalls.push_back(_id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(_id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(_id + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    std::string _id;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Runtime rt;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateAndUpdate) {
    // A component added to an active object wakes at once; Start waits for the first frame.
    GameObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable"}));
    gCalls.clear();

    rt.Tick(0.02);  // exactly one fixed step
    EXPECT_EQ(gCalls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    // This frame gets a.Start out of the way. The frames add up to 0.011 seconds, less than the
    // 0.02 of a fixed step.
    rt.Tick(0.001);  // short frames: no fixed step in this test
    gCalls.clear();
    bool made = false;
    a->onUpdate = [&] {
        // Update runs again in the next frame, and without this guard it would create a second
        // object.
        if (made) return;
        made = true;
        GameObject::Create("b")->AddComponent<Recorder>("b");
    };
    rt.Tick(0.005);  // no fixed step in this frame
    // The new object wakes in the middle of a.Update, yet gets no Start, Update or LateUpdate in
    // the frame it was created in.
    EXPECT_EQ(gCalls, (Calls{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    gCalls.clear();
    rt.Tick(0.005);
    EXPECT_EQ(gCalls, (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwakeOrStart) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    rt.Tick(0.005);
    gCalls.clear();

    parent->SetActive(false);
    // Switching off the parent leaves the child's own flag alone. Only the combined state changes,
    // and that is what decides whether hooks run.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    rt.Tick(0.005);
    EXPECT_EQ(gCalls, (Calls{"c.OnDisable"}));
    gCalls.clear();

    parent->SetActive(true);
    rt.Tick(0.005);
    // Awake and Start happen once in a component's life, so coming back brings only OnEnable and
    // the ordinary updates.
    EXPECT_EQ(gCalls, (Calls{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    go->AddComponent<Recorder>("x");
    rt.Tick(0.01);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    // No frame runs in between: activation itself calls the Awake that was held back while the
    // object was inactive.
    EXPECT_EQ(gCalls, (Calls{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameImmediateDoesNot) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    rt.Tick(0.005);
    gCalls.clear();

    // The references can be tested after the objects are gone, when the raw pointers must no
    // longer be used.
    Ref<GameObject> refA(a), refB(b);
    Destroy(a);
    EXPECT_TRUE(refA) << "Destroy is deferred to the end of the frame";
    rt.Tick(0.005);
    EXPECT_FALSE(refA);
    // The object still ran its frame, then went quiet and was destroyed.
    EXPECT_EQ(gCalls, (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));

    gCalls.clear();
    // Both hooks run inside this call, so the pointer is dead as soon as it returns.
    DestroyImmediate(b);
    EXPECT_FALSE(refB);
    EXPECT_EQ(gCalls, (Calls{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndNeverAwokenSkipsOnDestroy) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    // Must come before the component is added, or the component would wake at once and later
    // receive OnDestroy.
    c->SetActive(false);
    c->AddComponent<Recorder>("c");  // never awoken
    p->AddComponent<Recorder>("p");
    gCalls.clear();
    Ref<GameObject> refC(c);
    DestroyImmediate(p);
    EXPECT_FALSE(refC);
    // The child is destroyed with its parent but leaves no entry: a component that never woke gets
    // neither OnDisable nor OnDestroy.
    EXPECT_EQ(gCalls, (Calls{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndDelaysStart) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    gCalls.clear();
    // The frame uses up a whole fixed step while the component is disabled. The following 0.01
    // seconds are too short for another, which is why no FixedUpdate is expected after enabling.
    rt.Tick(0.02);
    EXPECT_TRUE(gCalls.empty());
    r->SetEnabled(true);
    rt.Tick(0.01);
    EXPECT_EQ(gCalls, (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateTreeExistsBeforeAnyAwake) {
    struct Probe : Component {
        // Minus one would mean that Awake never ran, which zero children could not tell apart.
        int childrenSeenInAwake = -1;
        void Awake() override { childrenSeenInAwake = transform().childCount(); }
    };
    Templates::Register("Tests/TwoKids", [](GameObject& root) {
        // The probe is added before the children on purpose. It can count two only if Awake is
        // held back until the whole builder has run.
        root.AddComponent<Probe>();
        GameObject::Create("k1", &root.transform());
        GameObject::Create("k2", &root.transform());
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* copy = Templates::Instantiate("Tests/TwoKids", Vector3{2, 3, 0}, &holder->transform());
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template's path.
    EXPECT_EQ(copy->name(), "TwoKids");
    EXPECT_EQ(copy->GetComponent<Probe>()->childrenSeenInAwake, 2);
    EXPECT_EQ(copy->transform().position(), (Vector3{2, 3, 0}));
    // An unknown template gives null instead of an empty object.
    EXPECT_EQ(Templates::Instantiate("Tests/Missing"), nullptr);
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrderAndHonourInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first", &root->transform());
    GameObject* deep = GameObject::Create("deep", &first->transform());
    GameObject* second = GameObject::Create("second", &root->transform());
    auto* rDeep = deep->AddComponent<Recorder>("deep");
    auto* rSecond = second->AddComponent<Recorder>("second");

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rDeep) << "depth-first: first's subtree before second";
    // Only the parent is switched off. Its child drops out of the lookups too, and passing true
    // brings it back.
    first->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rSecond);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rDeep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), rSecond);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(true), rDeep);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    EXPECT_EQ(GameObject::Find("second"), second);
    // A path search from a transform still reaches the inactive branch, unlike GameObject::Find by
    // name above.
    EXPECT_EQ(root->transform().Find("first/deep"), &deep->transform());
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveOutliveSceneLoads) {
    SceneManager::Register("Tests/Empty", [](Scene&) {});
    GameObject* keep = GameObject::Create("keep");
    GameObject* lose = GameObject::Create("lose");
    DontDestroyOnLoad(keep);
    Ref<GameObject> k(keep), l(lose);
    ASSERT_TRUE(rt.LoadScene("Tests/Empty"));
    // The outcome is checked only after a frame has run, so the test holds whether the load acts
    // at once or at a frame's edge.
    rt.Tick(0.01);
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Empty");
}

}  // namespace

namespace {

// The number of fixed steps depends only on the game time that passed, not on how
// it was cut into frames.
TEST(FixedStepTest, StepCountFollowsGameTimeWhateverTheFramePattern) {
    for (double frame : {0.03, 1.0 / 60, 0.01, 0.02, 0.05}) {
        // A fresh runtime for each frame length starts the step count at zero.
        Runtime rt;
        // Rounding matters because a quotient such as 3.0 / 0.03 may land just below 100, and
        // cutting it off would lose a frame.
        int frames = static_cast<int>(std::lround(3.0 / frame));
        for (int i = 0; i < frames; ++i) rt.Tick(frame);
        // Three seconds at 0.02 a step make 150, whether in 60 frames of 0.05 or 300 of 0.01. The
        // count is exact even though such fractions do not add up exactly in binary.
        EXPECT_EQ(rt.time().fixedStepCount, 150u) << "frames of " << frame << " s";
    }
    Runtime rt;
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 100; ++i) rt.Tick(0.02);
    // 100 * 0.02 * 0.5 is one second of game time, hence 50 steps.
    EXPECT_EQ(rt.time().fixedStepCount, 50u) << "half speed: half the steps";
}

}  // namespace

namespace {

namespace hooks {
// A class chain: only some classes declare hooks, and a derived class that only
// calls its base still counts.
class Quiet : public Component {};
class Stepper : public Component {
public:
    void FixedUpdate() override { gCalls.push_back("Stepper.FixedUpdate"); }
};
// Inherits FixedUpdate, so it logs that line under the base class's name.
class LateStepper : public Stepper {
public:
    void LateUpdate() override { gCalls.push_back("LateStepper.LateUpdate"); }
};
class Updater : public Component {
public:
    void Update() override { Component::Update(); }
};
}  // namespace hooks

TEST(ComponentHooksTest, AComponentIsDispatchedOnlyForTheHooksItsClassChainDeclares) {
    struct Case {
        const char* name;
        std::uint8_t hooks;
        std::uint8_t expected;
    };
    // HooksOf works from the type alone, without an instance, and returns one bit per declared
    // hook. The masks combine along the chain: LateStepper has its base's bit as well as its own.
    const Case cases[] = {
        {"no hook", Component::HooksOf<hooks::Quiet>(), 0},
        {"fixed update", Component::HooksOf<hooks::Stepper>(), HOOK_FIXED_UPDATE},
        {"inherited fixed update and its own late update", Component::HooksOf<hooks::LateStepper>(),
         HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE},
        {"an update that only calls its base", Component::HooksOf<hooks::Updater>(), HOOK_UPDATE},
        {"every hook", Component::HooksOf<Recorder>(), HOOK_ALL},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.name;

    // Dispatch still follows creation order among the components that have the hook.
    Runtime rt;
    gCalls.clear();
    GameObject* go = GameObject::Create("o");
    auto* quiet = go->AddComponent<hooks::Quiet>();
    go->AddComponent<hooks::LateStepper>();
    go->AddComponent<hooks::Stepper>();
    EXPECT_EQ(quiet->hooks(), 0);
    rt.Tick(Time::fixedDeltaTime);
    // The fixed update line appears twice because LateStepper inherits it and Stepper declares it.
    // The quiet component adds nothing.
    EXPECT_EQ(gCalls, (Calls{"Stepper.FixedUpdate", "Stepper.FixedUpdate", "LateStepper.LateUpdate"}));
}

TEST(ComponentHooksTest, AComponentDestroyedDuringAPassLeavesTheOthersDispatchedInOrder) {
    Runtime rt;
    gCalls.clear();
    GameObject* go = GameObject::Create("o");
    auto* first = go->AddComponent<Recorder>("a");
    auto* doomed = go->AddComponent<Recorder>("b");
    go->AddComponent<Recorder>("c");
    // This frame runs the Start calls, so the two frames recorded afterwards hold only updates.
    rt.Tick(Time::fixedDeltaTime);
    gCalls.clear();
    // Destroys the second component while the Update pass is still at the first, before its own
    // turn has come.
    first->onUpdate = [doomed] { DestroyImmediate(doomed); };
    rt.Tick(Time::fixedDeltaTime);
    // The captured pointer is dead by now, so the callback must be gone before another frame calls
    // it.
    first->onUpdate = nullptr;
    rt.Tick(Time::fixedDeltaTime);
    // The doomed component still has its FixedUpdate, which ran earlier in the frame, but no
    // Update. Its removal must not make the pass skip the third one, and the next frame keeps the
    // order of those left.
    EXPECT_EQ(gCalls, (Calls{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.OnDisable",
                             "b.OnDestroy", "c.Update", "a.LateUpdate", "c.LateUpdate", "a.FixedUpdate",
                             "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
