// Loading scenes by name, synchronously and with held-back activation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Loads registered scenes through SceneManager and checks when the swap becomes visible. Each
// registered builder creates one object with a Marker, whose Awake raises a shared counter, so a
// test can tell a scene that is built from one that is awake. Loads make progress only as the
// Runtime ticks, so the state before and after a tick is compared.
int gAwakes = 0;
struct Marker : Component {
    void Awake() override { ++gAwakes; }
};

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is global and outlives each fixture, so it must be cleared before every
        // test.
        gAwakes = 0;
        SceneManager::Register("Tests/Level", [](Scene&) { GameObject::Create("level")->AddComponent<Marker>(); });
        SceneManager::Register("Tests/Lobby", [](Scene&) { GameObject::Create("lobby")->AddComponent<Marker>(); });
    }
    Runtime rt;
};

TEST_F(SceneLoadingTest, SynchronousLoadReplacesTheSceneAtEndOfFrame) {
    ASSERT_TRUE(rt.LoadSceneNow("Tests/Lobby"));
    EXPECT_NE(GameObject::Find("lobby"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Tests/Level"));
    // LoadScene has only accepted the request at this point. The swap happens within the next
    // Tick, after which "lobby" can no longer be found.
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Lobby") << "the old scene lives until the frame ends";
    rt.Tick(0.01);
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Level");
    EXPECT_EQ(GameObject::Find("lobby"), nullptr);
    EXPECT_NE(GameObject::Find("level"), nullptr);
}

TEST_F(SceneLoadingTest, UnknownSceneIsAnErrorAndChangesNothing) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Level999"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("../../etc/passwd"), nullptr);
    rt.Tick(0.01);
    EXPECT_EQ(SceneManager::activeSceneName(), "Untitled");
    // Each of the two refused calls logs once, and the path-like name is treated as just another
    // unregistered name.
    EXPECT_EQ(log.CountContaining("not registered"), 2);
}

TEST_F(SceneLoadingTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Tests/Level");
    ASSERT_NE(op, nullptr);
    // This must be cleared before the first tick, or the load could run through to activation.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 5; ++i) rt.Tick(0.01);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(gAwakes, 0) << "objects of a held-back scene are built but not awake";
    EXPECT_EQ(SceneManager::activeSceneName(), "Untitled");

    int completions = 0;
    // Subscribed while the load is still held at 0.9, so the one tick that activates the scene is
    // also the one that reports completion.
    op->completed += [&](AsyncOperation&) { ++completions; };
    op->allowSceneActivation = true;
    rt.Tick(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gAwakes, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Level");
}

TEST_F(SceneLoadingTest, RoutineWaitsForAsyncLoad) {
    struct Loader : Component {
        bool resumed = false;
        float progressSeen = -1;
        static Routine Load(Loader* self) {
            auto op = SceneManager::LoadSceneAsync("Tests/Lobby");
            co_await WaitFor(op);
            self->resumed = true;
            self->progressSeen = op->progress();
        }
    };
    GameObject* keeper = GameObject::Create("keeper");
    // The load replaces the active scene. Without this the keeper would go with it, and its
    // routine would stop before resuming.
    DontDestroyOnLoad(keeper);
    auto* loader = keeper->AddComponent<Loader>();
    loader->StartRoutine(Loader::Load(loader));
    rt.Advance(0.1);
    EXPECT_TRUE(loader->resumed);
    EXPECT_FLOAT_EQ(loader->progressSeen, 1.0f);
}

}  // namespace
