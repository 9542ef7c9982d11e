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
    // A batch already running (another thread's, or this one's from inside a job)
    // leaves this one to the calling thread alone.
    bool idle = false;
    if (_threads.empty() || jobs <= 1 || !_running.compare_exchange_strong(idle, true, std::memory_order_acquire)) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    std::uint32_t generation;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _jobs = jobs;
        generation = ++_generation;
        _generationSeen.store(generation, std::memory_order_release);
        _finished.store(0, std::memory_order_relaxed);
        _tickets.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
    }
    _wake.notify_all();
    Take(generation, &job, jobs);
    // Done when every job has run, whether or not every worker woke up for it: on
    // a busy machine some may not have been scheduled at all.
    while (_finished.load(std::memory_order_acquire) < jobs) std::this_thread::yield();
    _running.store(false, std::memory_order_release);
}

// Tickets carry their batch's number, so a worker that wakes late never takes a
// job of a later batch with the function of an earlier one.
void WorkerPool::Take(std::uint32_t generation, const std::function<void(int)>* job, int jobs) {
    std::uint64_t ticket = _tickets.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(ticket >> 32) != generation) return;
        auto index = static_cast<std::uint32_t>(ticket);
        if (index >= static_cast<std::uint32_t>(jobs)) return;
        if (!_tickets.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel)) continue;
        (*job)(static_cast<int>(index));
        _finished.fetch_add(1, std::memory_order_release);
        ticket = _tickets.load(std::memory_order_acquire);
    }
}

void WorkerPool::WakeUp() {
    if (_threads.empty()) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_wakeUps;
    }
    _wake.notify_all();
}

void WorkerPool::Loop() {
    std::uint32_t seen = 0;
    std::uint64_t wakeUpsSeen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + SPIN_BEFORE_SLEEP;
        while (_generationSeen.load(std::memory_order_acquire) == seen && !_stop.load(std::memory_order_relaxed) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        const std::function<void(int)>* job;
        int jobs;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stop.load() || _generation != seen || _wakeUps != wakeUpsSeen; });
            if (_stop.load()) return;
            wakeUpsSeen = _wakeUps;
            if (_generation == seen) continue;  // only woken ahead of a batch: look out for it
            seen = _generation;
            job = _job;
            jobs = _jobs;
        }
        Take(seen, job, jobs);
    }
}

}  // namespace engine
