#pragma once
// Threads kept for a long time and woken for each batch of jobs, with the calling
// thread taking jobs too; jobs are handed out through one atomic counter, so a
// busy thread simply takes more of them. Used where one frame's work splits into
// many independent pieces (rasterising tiles, filling a busy frame's vertices).
//
// A Run while another is under way (from another thread, or from inside a job)
// runs its jobs on its own thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `threads` besides the caller; fewer when the system refuses some (logged).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // A pool with a thread per hardware thread besides the caller (at most 15),
    // created on first use and kept for the process.
    static WorkerPool& Shared();

    int count() const { return static_cast<int>(_threads.size()); }
    // Calls job(i) for every i in [0, jobs); returns once all have run.
    void Run(int jobs, const std::function<void(int)>& job);
    // Wakes the threads ahead of a batch due within a fraction of a millisecond,
    // so that they are looking out for it instead of sleeping when it comes.
    void WakeUp();

private:
    void Take(std::uint32_t generation, const std::function<void(int)>* job, int jobs);
    void Loop();

    std::vector<std::thread> _threads;
    std::atomic<bool> _running{false};  // a Run is under way
    std::mutex _mutex;
    std::condition_variable _wake;
    const std::function<void(int)>* _job = nullptr;  // guarded by _mutex
    int _jobs = 0;                                   // guarded by _mutex
    std::uint32_t _generation = 0;                   // guarded by _mutex
    std::uint64_t _wakeUps = 0;                      // guarded by _mutex
    std::atomic<std::uint32_t> _generationSeen{0};   // _generation, for spinning without the lock
    std::atomic<std::uint64_t> _tickets{0};          // batch number << 32 | next job
    std::atomic<int> _finished{0};
    std::atomic<bool> _stop{false};
};

}  // namespace engine
