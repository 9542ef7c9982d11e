#pragma once
// Work handed to the main thread by worker threads (network replies, ad events).
//
// Post may be called from any thread; the runtime drains the queue at the start of
// every frame, on the main thread, in posting order.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; returns how many items ran. Main thread only.
    static std::size_t Drain();
    static std::size_t pending();

    // Work on another thread whose answer the game waits for (the remote
    // configuration's fetch): a host whose clock runs faster than real time (the
    // headless one) lets real time pass while any is running, so game time does
    // not outrun it. Any thread.
    static void BeginAwaitedWork();
    static void EndAwaitedWork();
    static int awaitedWork();
};

}  // namespace engine
