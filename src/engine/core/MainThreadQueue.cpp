/*
 * Gathers callbacks from any thread in one mutex-guarded list and runs them in batches on the
 * thread that calls Drain. The awaited-work count is a separate atomic, so it needs no lock; each
 * begin must be paired with an end.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
std::atomic<int> gAwaited{0};
}  // namespace

void MainThreadQueue::BeginAwaitedWork() { gAwaited.fetch_add(1); }
void MainThreadQueue::EndAwaitedWork() { gAwaited.fetch_sub(1); }
int MainThreadQueue::awaitedWork() { return gAwaited.load(); }

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Swapping frees the lock before anything runs, so work may itself call Post; what it
        // posts waits for the next Drain.
        batch.swap(gQueue);
    }
    for (auto& work : batch) {
        if (work) work();
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

}  // namespace engine
