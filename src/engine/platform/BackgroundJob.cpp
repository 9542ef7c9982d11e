#include "engine/platform/BackgroundJob.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {

BackgroundJob::~BackgroundJob() {
    if (_shared) {
        _shared->alive = false;
        _shared->cancel = true;
    }
    Join();
}

void BackgroundJob::Join() {
    if (_thread.joinable()) _thread.join();
}

bool BackgroundJob::Start(Work work, Done done) {
    if (_running || !work) return false;
    // The previous worker has posted its result already; its thread is ending.
    Join();
    auto shared = std::make_shared<Shared>();
    _shared = shared;
    _running = true;
    _thread = std::thread([this, shared, work = std::move(work), done = std::move(done)]() mutable {
        std::string result = work(shared->cancel);
        // Runs on the main thread; `this` is only touched while the owner is alive,
        // and the owner's destructor waits for this thread before it goes.
        MainThreadQueue::Post([this, shared, done = std::move(done), result = std::move(result)] {
            if (!shared->alive) return;
            _running = false;
            if (done) done(result);
        });
    });
    return true;
}

}  // namespace engine
