#include "engine/render/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A frame's batches follow each other within microseconds: a worker keeps looking
// for the next one this long before it sleeps, so that waking it costs nothing
// then, while between frames it sleeps and leaves the cores alone.
constexpr auto SPIN_BEFORE_SLEEP = std::chrono::microseconds(200);

}  // namespace

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) {
        try {
            _threads.emplace_back([this] { Loop(); });
        } catch (const std::exception& e) {
            Log::Warning(Str("Workers: ", _threads.size(), " threads instead of ", threads, ": ", e.what()));
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop.store(true);
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 15));
    return pool;
}

void WorkerPool::Run(int jobs, const std::function<void(int)>& job) {
    if (_threads.empty() || jobs <= 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _jobs = jobs;
        _next.store(0, std::memory_order_relaxed);
        _pending.store(static_cast<int>(_threads.size()), std::memory_order_relaxed);
        _generation.fetch_add(1, std::memory_order_release);
    }
    _wake.notify_all();
    Take(job, jobs);
    // Every worker checks in once per batch, within microseconds of the last job
    // being taken; only then may `job` go out of scope.
    while (_pending.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void WorkerPool::Take(const std::function<void(int)>& job, int jobs) {
    for (int i = _next.fetch_add(1, std::memory_order_relaxed); i < jobs; i = _next.fetch_add(1, std::memory_order_relaxed))
        job(i);
}

void WorkerPool::Loop() {
    std::uint64_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + SPIN_BEFORE_SLEEP;
        while (_generation.load(std::memory_order_acquire) == seen && !_stop.load(std::memory_order_relaxed) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        const std::function<void(int)>* job;
        int jobs;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stop.load() || _generation.load() != seen; });
            if (_stop.load()) return;
            seen = _generation.load();
            job = _job;
            jobs = _jobs;
        }
        Take(*job, jobs);
        _pending.fetch_sub(1, std::memory_order_acq_rel);
    }
}

}  // namespace engine
