// Routine waits, stopping, and timed calls.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Starts coroutines on components and steps a Runtime by hand, then checks how far each one got.
// Counters, flags and traces are passed into the routines by reference, so they must outlive every
// resume, and the assertions read them between ticks. Tick runs a single frame, while Advance
// covers a span of time in several. Starting a routine runs it up to its first wait, so the first
// expected value is reached before a frame has passed.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt;
    // Declared after rt because members initialise in declaration order, so the Runtime already
    // exists when the object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine CountFrames(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int n = 0;
    host->StartRoutine(CountFrames(n));
    EXPECT_EQ(n, 1) << "a routine runs to its first wait when started";
    rt.Tick(1.0 / 60);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(n, 3);
}

Routine WaitGame(bool& done, float s) {
    co_await WaitForSeconds(s);
    done = true;
}
Routine WaitReal(bool& done, float s) {
    co_await WaitForSecondsRealtime(s);
    done = true;
}

// With the scale at 0, ten frames add 1.0 s of real time but no game time, so only the realtime
// wait ends. Back at scale 1, 0.45 s is still short of 0.5 s, and the next 0.1 s brings the game
// total to 0.55 s.
TEST_F(RoutineTest, GameSecondsStopUnderTimeScaleZeroRealSecondsDoNot) {
    bool game = false, real = false;
    host->StartRoutine(WaitGame(game, 0.5f));
    host->StartRoutine(WaitReal(real, 0.5f));
    Time::SetTimeScale(0.0f);
    rt.Advance(1.0, 0.1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1.0f);
    rt.Advance(0.45, 0.05);
    EXPECT_FALSE(game);
    rt.Advance(0.1, 0.05);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, SecondsWaitEndsAtFirstFrameReachingIt) {
    bool done = false;
    host->StartRoutine(WaitGame(done, 0.25f));
    for (int i = 0; i < 4; ++i) rt.Tick(0.05);
    EXPECT_FALSE(done);  // 0.20 s
    rt.Tick(0.05);
    EXPECT_TRUE(done);  // 0.25 s
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("LateUpdate"); }
    };
    // The order pointer has no initial value, so it must be set before the first Tick calls
    // LateUpdate.
    GameObject::Create("late")->AddComponent<Late>()->order = &order;
    struct Starter : Component {
        std::vector<std::string>* order;
        bool started = false;
        static Routine AtEnd(std::vector<std::string>* o) {
            co_await WaitForEndOfFrame();
            o->push_back("EndOfFrame");
        }
        void Update() override {
            // The flag limits the start to the first frame, which is why the second frame adds a
            // lone "LateUpdate" to the expected order.
            if (!started) {
                started = true;
                StartRoutine(AtEnd(order));
            }
        }
    };
    GameObject::Create("s")->AddComponent<Starter>()->order = &order;
    rt.Tick(0.01);
    rt.Tick(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"LateUpdate", "EndOfFrame", "LateUpdate"}));
}

// Both counters reach 1 at the start, before their owners go away, and staying at 1 shows that
// neither routine got another frame.
TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int n = 0, m = 0;
    host->StartRoutine(CountFrames(n));
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(CountFrames(m));
    host->gameObject().SetActive(false);
    DestroyImmediate(&other->gameObject());
    rt.Advance(0.1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m, 1);
    host->gameObject().SetActive(true);
    rt.Advance(0.1);
    EXPECT_EQ(n, 1) << "a stopped routine does not come back with its object";
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefusedWithWarning) {
    host->gameObject().SetActive(false);
    LogCapture log;
    int n = 0;
    // Calling CountFrames only builds the coroutine. Its body waits for StartRoutine, so a refused
    // start leaves n at 0.
    EXPECT_FALSE(host->StartRoutine(CountFrames(n)));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.CountContaining("is inactive"), 1);
}

Routine Inner(std::vector<int>& trace) {
    trace.push_back(1);
    co_await NextFrame();
    trace.push_back(2);
}
Routine Outer(std::vector<int>& trace) {
    trace.push_back(0);
    co_await Inner(trace);
    trace.push_back(3);
    // The trace holds four entries here, so the predicate is false. The test later pushes twenty
    // more, and 24 > 10 would add 99 if the routine were still waiting.
    co_await WaitUntil([&trace] { return trace.size() > 10; });
    trace.push_back(99);
}

TEST_F(RoutineTest, NestedRoutineAndPredicateWait) {
    std::vector<int> trace;
    RoutineId id = host->StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<int>{0, 1}));
    rt.Tick(0.01);
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(rt.routines().IsRunning(id));
    host->StopRoutine(id);
    for (int i = 0; i < 20; ++i) trace.push_back(7);
    rt.Tick(0.01);
    EXPECT_EQ(trace.back(), 7) << "stopped routine never sees its predicate come true";
}

Routine StopsItself(Component* owner, int& n) {
    ++n;
    co_await NextFrame();
    ++n;
    // The body carries on to its next wait after this call and is not resumed from there, so n
    // ends at 2.
    owner->StopAllRoutines();  // stopping from inside must be safe
    co_await NextFrame();
    ++n;
}

TEST_F(RoutineTest, RoutineMayStopItselfAndFailuresAreAbsorbed) {
    int n = 0;
    host->StartRoutine(StopsItself(host, n));
    rt.Advance(0.1);
    EXPECT_EQ(n, 2);

    struct Boom {
        static Routine Run() {
            // Waiting first makes the exception surface during a later frame instead of inside
            // StartRoutine.
            co_await NextFrame();
            throw std::runtime_error("bad remote value");
        }
    };
    LogCapture log;
    host->StartRoutine(Boom::Run());
    rt.Advance(0.1);
    EXPECT_EQ(log.CountContaining("bad remote value"), 1);
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutineTest, InvokeRunsAfterGameDelayAndCanBeCancelled) {
    int a = 0, b = 0;
    host->Invoke([&] { ++a; }, 0.1f);
    RoutineId cancelled = host->Invoke([&] { ++b; }, 0.1f);
    host->CancelInvoke(cancelled);
    // Nine steps reach 0.09 s, short of the 0.1 s delay, and two more pass it at 0.11 s.
    rt.Advance(0.09, 0.01);
    EXPECT_EQ(a, 0);
    rt.Advance(0.02, 0.01);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

}  // namespace
