// Cut scenes: a timeline of tweens and calls that reports its end once, and the
// cut scene that passes that end on while it is enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "world/scenery/CutScene.h"
#include "world/scenery/CutSceneFinish.h"
#include "world/scenery/CutSceneStart.h"
#include "world/scenery/TimelineDirector.h"

namespace {

// The fixture sets up a boat that slides from x 0 to 4 in the first second, a flag call at 0.5 and
// a minimum length of 1.5 seconds. The timeline and the cut scene sit on one object and both
// report into calls, so the tests can check the order of events as well as their number.
class CutSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        boat = engine::GameObject::Create("Boat");
        engine::GameObject* go = engine::GameObject::Create("Ending");
        director = go->AddComponent<pw::TimelineDirector>();
        // The boat sails off while a flag goes up half way.
        engine::Ref<engine::GameObject> b(boat);
        // The tween is made inside the callback, which checks its reference first: if the boat has
        // been destroyed it hands back nullptr instead of touching a dead transform.
        director->AddTween(0.0f, [b] {
            return b ? engine::DOMoveX(b->transform(), 4.0f, 1.0f)->SetEase(engine::Ease::Linear).shared_from_this()
                     : nullptr;
        });
        director->AddCall(0.5f, [this] { calls.push_back("flag"); });
        // The tween ends at 1.0, so this minimum adds half a second in which the timeline still
        // plays but nothing moves.
        director->minimumDuration = 1.5f;
        scene = go->AddComponent<pw::CutSceneFinish>();
        scene->completeAction = [this] { calls.push_back("complete"); };
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::Runtime rt;
    engine::GameObject* boat = nullptr;
    pw::TimelineDirector* director = nullptr;
    pw::CutSceneFinish* scene = nullptr;
    std::vector<std::string> calls;
};

TEST_F(CutSceneTest, PlayRunsTheTimelineAndCompletesOnceAtItsEnd) {
    scene->Play();
    EXPECT_TRUE(director->isPlaying());
    EXPECT_FLOAT_EQ(director->duration(), 1.5f) << "held to its minimum length";
    // At 0.6 the flag at 0.5 has gone up, and the linear move stands near 4 * 0.6 = 2.4, just past
    // the middle.
    rt.Advance(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"flag"});
    EXPECT_GT(boat->transform().position().x, 2.0f);
    // Now at 1.2: the move is finished, but the minimum of 1.5 is not reached yet.
    rt.Advance(0.6);
    EXPECT_NEAR(boat->transform().position().x, 4.0f, 1e-3f);
    EXPECT_TRUE(director->isPlaying()) << "holding on the last picture";
    rt.Advance(0.5);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"flag", "complete"}));
    // Two more seconds must add no entry, which shows the end is reported once and not on each
    // later frame.
    rt.Advance(2.0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CutSceneTest, PlayingAgainStartsOverFromTheBeginning) {
    scene->Play();
    rt.Advance(1.2);
    // The second Play comes at 1.2, inside the hold, so the first run never reaches its end at
    // 1.5.
    scene->Play();
    EXPECT_TRUE(calls.size() == 1u && calls[0] == "flag") << "a restart is not an end";
    rt.Advance(1.0);
    EXPECT_TRUE(director->isPlaying()) << "the old play would have ended by now";
    // The new run is now at 2.0, past its own end. The list holds two flags, one from each run,
    // but a single completion.
    rt.Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"flag", "flag", "complete"}));
}

TEST_F(CutSceneTest, StoppingEarlyEndsTheTimelineToo) {
    scene->Play();
    rt.Advance(0.2);
    // Stopping at 0.2 comes before the flag, so that call never happens, while the completion
    // arrives at once without another frame.
    director->Stop();
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    float x = boat->transform().position().x;
    rt.Advance(1.0);
    EXPECT_EQ(boat->transform().position().x, x) << "nothing moves after the stop";
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CutSceneTest, ADisabledCutSceneDoesNotPassTheEndOn) {
    scene->SetEnabled(false);
    // The director is played directly, so the timeline runs and raises its flag although the cut
    // scene is disabled.
    director->Play();
    rt.Advance(2.0);
    EXPECT_EQ(calls, std::vector<std::string>{"flag"});
    scene->SetEnabled(true);
    scene->Play();
    rt.Advance(2.0);
    EXPECT_EQ(calls.back(), "complete");
    // One completion in two runs: the end missed while disabled is not delivered late once the
    // scene is enabled again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
}

TEST_F(CutSceneTest, TheLevelFindsItsFinishingCutSceneAndNotTheOpening) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::GameObject* opening = engine::GameObject::Create("Opening", &level->transform());
    opening->AddComponent<pw::TimelineDirector>();
    opening->AddComponent<pw::CutSceneStart>();
    // The finishing scene joins the level after the opening, so a search that settled for the
    // first cut scene of whatever kind would return the wrong one.
    scene->transform().SetParent(&level->transform());
    EXPECT_EQ(level->GetComponentInChildren<pw::CutSceneFinish>(), scene);
    EXPECT_NE(level->GetComponentInChildren<pw::CutScene>(), nullptr);
}

TEST_F(CutSceneTest, ACutSceneWithoutATimelineSaysSo) {
    engine::GameObject* go = engine::GameObject::Create("Lonely");
    auto* lonely = go->AddComponent<pw::CutScene>();
    engine::LogCapture log;
    lonely->Play();
    EXPECT_EQ(log.CountContaining("no timeline"), 1);
    EXPECT_EQ(lonely->director(), nullptr);
}

}  // namespace
