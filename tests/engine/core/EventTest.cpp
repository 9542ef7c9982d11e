// Events (lists of listeners) and slots (one listener), and weak references.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"

#include <thread>

using namespace engine;

namespace {

// These tests cover Event, which calls a list of listeners, Slot, which keeps one, Ref, which
// notices that its object is gone, and the queue that brings work to the main thread. Raising an
// Event or Slot without listeners does nothing.
TEST(EventTest, ListenersRunInOrderAndChangesDuringRaiseApplyNextTime) {
    Event<int> e;
    std::vector<int> seen;
    e.Raise(1);  // nobody listens: nothing happens
    Event<int>::Handle first = e.Add([&](int v) { seen.push_back(v); });
    e.Add([&](int v) {
        seen.push_back(v * 10);
        e.Remove(first);
    });
    // This raise logs 2 and 20, and the second listener removes the first along the way. The next
    // raise therefore logs only 30.
    e.Raise(2);
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

TEST(EventTest, SlotKeepsOnlyTheLastListener) {
    Slot<bool> slot;
    int a = 0, b = 0;
    slot.Raise(true);
    slot = [&](bool) { ++a; };
    slot = [&](bool) { ++b; };
    slot.Raise(true);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(EventTest, RefResolvesToNothingOnceTheObjectIsGoneEvenIfItsSlotIsReused) {
    Runtime rt;
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> ref(first);
    EXPECT_EQ(ref.Get(), first);
    DestroyImmediate(first);
    GameObject* second = GameObject::Create("second");  // likely reuses the slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(second));
}

TEST(EventTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    Runtime rt;
    int ran = 0;
    std::thread worker([&] { MainThreadQueue::Post([&] { ++ran; }); });
    // Joining first means the work is surely queued, and that reading the counter does not race
    // with the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    rt.Tick(0.01);
    EXPECT_EQ(ran, 1);
}

}  // namespace
