// Blocking work on a worker thread, answered on the main thread.
#include "engine/platform/BackgroundJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace {

using engine::BackgroundJob;
using engine::MainThreadQueue;

// Drains the main-thread queue until `done` or about five seconds have passed.
template <class Pred>
bool DrainUntil(Pred done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(BackgroundJobTest, TheResultArrivesOnlyWhenTheMainThreadDrainsItsQueue) {
    MainThreadQueue::Drain();
    BackgroundJob job;
    std::string answer;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    ASSERT_TRUE(job.Start([](const std::atomic<bool>&) { return std::string("page"); },
                          [&](const std::string& result) {
                              answer = result;
                              answeredOn = std::this_thread::get_id();
                          }));
    EXPECT_TRUE(job.running());
    EXPECT_FALSE(job.Start([](const std::atomic<bool>&) { return std::string("second"); }, nullptr))
        << "one job at a time";
    // The worker posts; nothing is answered until the queue is drained.
    while (MainThreadQueue::pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(answer, "");
    ASSERT_TRUE(DrainUntil([&] { return !job.running(); }));
    EXPECT_EQ(answer, "page");
    EXPECT_EQ(answeredOn, mainThread);
    // Once answered, the next job may start.
    EXPECT_TRUE(job.Start([](const std::atomic<bool>&) { return std::string("again"); },
                          [&](const std::string& result) { answer = result; }));
    ASSERT_TRUE(DrainUntil([&] { return !job.running(); }));
    EXPECT_EQ(answer, "again");
}

TEST(BackgroundJobTest, AJobWhoseOwnerGoesIsCancelledAndNeverAnswers) {
    MainThreadQueue::Drain();
    bool answered = false;
    std::atomic<bool> sawCancel{false};
    {
        BackgroundJob job;
        job.Start(
            [&](const std::atomic<bool>& cancel) {
                while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sawCancel = true;
                return std::string("late");
            },
            [&](const std::string&) { answered = true; });
    }  // waits for the worker, which stops on the cancel flag
    EXPECT_TRUE(sawCancel);
    MainThreadQueue::Drain();
    EXPECT_FALSE(answered);
}

}  // namespace
