// The world across scene loads and object destruction.
#include "PhysicsTestSupport.h"

#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using namespace physics_test;

namespace {

class WorldLifecycleTest : public PhysicsTest {
protected:
    static void BuildBridgeScene(Scene&) {
        GameObject* water = MakeBox("water", {0, -2}, {20, 1});
        water->GetComponent<Collider2D>()->SetIsTrigger(true);
        water->AddComponent<CallbackRecorder>();
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            GameObject* bar = MakeBox("bar", {static_cast<float>(i), 0}, {1, 0.1f}, RigidbodyType2D::Dynamic);
            auto* hinge = bar->AddComponent<HingeJoint2D>();
            hinge->SetAnchor({-0.5f, 0});
            hinge->SetConnectedBody(previous);
            previous = bar->GetComponent<Rigidbody2D>();
        }
        MakeBox("sinker", {0, -2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic)->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    }
};

TEST_F(WorldLifecycleTest, UnloadingASceneRemovesItsBodiesJointsAndContacts) {
    SceneManager::Register("PhysicsBridge", BuildBridgeScene);
    SceneManager::Register("PhysicsEmpty", [](Scene&) {});
    // A survivor in the persistent scene sits in the water too.
    GameObject* survivor = MakeBox("survivor", {3, -2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    survivor->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* rec = survivor->AddComponent<CallbackRecorder>();
    DontDestroyOnLoad(survivor);

    ASSERT_TRUE(rt.LoadSceneNow("PhysicsBridge"));
    Steps(5);
    EXPECT_EQ(world().jointCount(), 5);
    EXPECT_EQ(world().bodyCount(), 8);  // 5 bars, sinker, water, survivor
    EXPECT_EQ(rec->enters.size(), 1u);

    ASSERT_TRUE(rt.LoadSceneNow("PhysicsEmpty"));
    EXPECT_EQ(world().jointCount(), 0);
    EXPECT_EQ(world().bodyCount(), 1);
    Steps(5);
    EXPECT_TRUE(rec->exits.empty());  // the water is gone, not left

    // A fresh copy of the scene: contacts start over.
    ASSERT_TRUE(rt.LoadSceneNow("PhysicsBridge"));
    Steps(2);
    EXPECT_EQ(rec->enters.size(), 2u);
    EXPECT_EQ(world().jointCount(), 5);
}

TEST_F(WorldLifecycleTest, DeferredDestroyOfAHingedChainMidwayLeavesNoDanglingJoint) {
    BuildBridgeScene(rt.activeScene());
    Steps(3);
    std::vector<GameObject*> bars;
    for (GameObject* go : rt.activeScene().GetRootGameObjects()) {
        if (go->name() == "bar") bars.push_back(go);
    }
    ASSERT_EQ(bars.size(), 5u);
    Destroy(bars[2]);
    rt.Tick(0.01);  // destroyed at the end of this frame, no step in it
    EXPECT_EQ(world().jointCount(), 3);  // its own hinge and the next bar's are gone
    Steps(10);
    EXPECT_EQ(world().jointCount(), 3);
    EXPECT_FALSE(bars[3]->GetComponent<HingeJoint2D>()->isSimulated());
}

TEST_F(WorldLifecycleTest, RuntimeEndingWithEverythingLiveIsClean) {
    // Each test ends with its runtime; this one leaves a busy world behind on purpose.
    BuildBridgeScene(rt.activeScene());
    GameObject* pile = MakeBox("pile", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    pile->AddComponent<ConstantForce2D>()->SetForce({1, 0});
    Steps(20);
    EXPECT_GT(world().bodyCount(), 0);
}

// Box2D's own step timers are replaced by the engine's do-nothing ones (they cost
// a sixth of its step): should the library ever bind its calls to its own timers
// again, its profile fills and this says so.
TEST_F(WorldLifecycleTest, Box2DStepsTakeNoTimingsOfTheirOwn) {
    MakeBox("ground", {0, -0.5f}, {40, 1});
    std::vector<Rigidbody2D*> boxes;
    for (int i = 0; i < 100; ++i) {
        const Vector2 at{static_cast<float>(i % 10) * 1.1f - 5.0f, 1.0f + static_cast<float>(i / 10) * 1.05f};
        boxes.push_back(MakeBox("box", at, {1, 1}, RigidbodyType2D::Dynamic)->GetComponent<Rigidbody2D>());
    }
    const float startY = boxes.back()->transform().position().y;
    float timed = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        const b2Profile& profile = world().box2dWorld().GetProfile();
        timed += profile.step + profile.collide + profile.solve + profile.solveTOI + profile.broadphase;
    }
    EXPECT_LT(boxes.back()->transform().position().y, startY);  // the world did step
    EXPECT_EQ(timed, 0.0f);
}

}  // namespace
