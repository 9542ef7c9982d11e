#pragma once
// Sends event lines to an HTTP collector from its own thread: batched, retried,
// and never in the way of a frame.
//
// Append queues one line. The sender thread posts up to BATCH_LINES queued lines
// as one request body (the lines joined by newlines, "application/x-ndjson") as
// soon as a batch is full, or `interval` after the first line of a batch came. A
// batch that fails (no answer, a status outside 2xx) is sent again after a wait
// that doubles from `retryDelay` up to MAX_RETRY_DELAY_SECONDS, while new lines
// keep queueing; past MAX_PENDING waiting lines the oldest are dropped and
// counted. The event files hold every event anyway: the collector is a copy, so
// what is still unsent when the game closes is dropped rather than holding the
// exit up.
//
// Only http:// and https:// addresses are used. Append may be called from any thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace pw {

class EventCollector {
public:
    struct Options {
        std::string url;
        double interval = 5.0;     // seconds a partial batch waits for more lines
        double retryDelay = 1.0;   // seconds before the first retry
        double timeout = 10.0;     // seconds one request may take
    };

    explicit EventCollector(Options options);
    // Stops the thread; a request under way is cancelled.
    ~EventCollector();
    EventCollector(const EventCollector&) = delete;
    EventCollector& operator=(const EventCollector&) = delete;

    // True for the addresses a collector accepts.
    static bool IsCollectorUrl(const std::string& url);

    void Append(std::string line);

    // --- What happened so far (diagnostics and tests).
    std::uint64_t sent() const;     // lines the collector accepted
    std::uint64_t failures() const; // requests that failed
    std::uint64_t dropped() const;  // lines dropped from a full queue

    static constexpr std::size_t BATCH_LINES = 100;
    static constexpr std::size_t MAX_PENDING = 10000;
    static constexpr double MAX_RETRY_DELAY_SECONDS = 60.0;

private:
    void Run();

    const Options _options;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::string> _pending;
    // Lines at the front of _pending that the request under way carries.
    std::size_t _inFlight = 0;
    std::uint64_t _sent = 0, _failures = 0, _dropped = 0;
    bool _stopping = false;
    std::atomic<bool> _cancel{false};
    std::thread _sender;
};

}  // namespace pw
