#pragma once
// One piece of blocking work (a network request) run on its own thread, with its
// result handed back on the main thread through MainThreadQueue, in a later frame.
//
// One job at a time per BackgroundJob. Destroying it asks the running work to
// stop (the cancel flag it was given), waits for the thread and drops the result:
// `done` never runs after its owner has gone. Main thread only, apart from `work`.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class BackgroundJob {
public:
    using Work = std::function<std::string(const std::atomic<bool>& cancel)>;
    using Done = std::function<void(const std::string& result)>;

    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Starts `work` on a worker thread; `done` gets its result on the main thread.
    // False, and nothing started, while an earlier job has not delivered yet.
    bool Start(Work work, Done done);
    // A job was started and its result has not been delivered yet.
    bool running() const { return _running; }

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        bool alive = true;  // main thread only
    };
    void Join();

    std::shared_ptr<Shared> _shared;
    std::thread _thread;
    bool _running = false;
};

}  // namespace engine
