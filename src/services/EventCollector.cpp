/*
 * Moves lines from a shared queue to HTTP posts on a sender thread. Append adds at the back, while
 * Run copies a batch from the front, posts it and erases it only after success, so a failed batch
 * is still in place for the next try. The mutex guards the queue, the counters and the stop flag,
 * and Run releases it for the post, so Append does not wait for the network.
 */
#include "services/EventCollector.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace pw {

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double seconds) {
    // A negative setting counts as zero, meaning no wait.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

EventCollector::EventCollector(Options options) : _options(std::move(options)) {
    // Started in the body, once the queue, mutex and flags that Run uses are constructed.
    _sender = std::thread([this] { Run(); });
}

EventCollector::~EventCollector() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the sender cannot check the flag, miss the notification and then
        // sleep on.
        _stopping = true;
    }
    // Atomic because the request reads it while the mutex is free; without it the join could last
    // until the request timed out.
    _cancel = true;
    _wake.notify_one();
    _sender.join();
}

bool EventCollector::IsCollectorUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void EventCollector::Append(std::string line) {
    {
        std::lock_guard lock(_mutex);
        if (_pending.size() >= MAX_PENDING) {
            // The oldest line goes; it may be one of the batch being sent.
            _pending.pop_front();
            // With 100 lines in flight, three drops during the post leave 97, the number Run must
            // then erase.
            if (_inFlight > 0) --_inFlight;
            ++_dropped;
        }
        _pending.push_back(std::move(line));
    }
    _wake.notify_one();
}

std::uint64_t EventCollector::sent() const {
    std::lock_guard lock(_mutex);
    return _sent;
}

std::uint64_t EventCollector::failures() const {
    std::lock_guard lock(_mutex);
    return _failures;
}

std::uint64_t EventCollector::dropped() const {
    std::lock_guard lock(_mutex);
    return _dropped;
}

void EventCollector::Run() {
    double retryDelay = _options.retryDelay;
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _wake.wait(lock, [&] { return _stopping || !_pending.empty(); });
        if (_stopping) break;
        // A partial batch waits a little for company, so a burst is one request.
        if (_pending.size() < BATCH_LINES) {
            // The deadline is fixed once, so the wake-ups caused by further lines do not extend
            // the wait.
            const auto deadline = Clock::now() + Seconds(_options.interval);
            _wake.wait_until(lock, deadline, [&] { return _stopping || _pending.size() >= BATCH_LINES; });
            if (_stopping) break;
        }
        const std::size_t count = std::min(_pending.size(), BATCH_LINES);
        std::string body;
        for (std::size_t i = 0; i < count; ++i) {
            body += _pending[i];
            body += '\n';
        }
        _inFlight = count;
        lock.unlock();
        engine::HttpRequestOptions request;
        request.timeoutSeconds = _options.timeout;
        request.connectTimeoutSeconds = std::min(_options.timeout, 5.0);
        request.maxBodyBytes = 64u << 10;
        request.cancel = &_cancel;
        const engine::HttpResponse response =
            engine::HttpClient::Post(_options.url, body, "application/x-ndjson", request);
        lock.lock();
        const std::size_t stillQueued = _inFlight;
        _inFlight = 0;
        if (response.ok) {
            // Erasing the full batch size here would also remove unsent lines that moved forward
            // when older ones were dropped.
            _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(stillQueued));
            // The whole batch counts, since the body also carried any line dropped from the queue
            // meanwhile.
            _sent += count;
            retryDelay = _options.retryDelay;
            continue;
        }
        ++_failures;
        // New lines do not end this wait, only stopping does. With the default delay the waits run
        // 1, 2, 4, 8, 16, 32 and then 60 seconds.
        _wake.wait_for(lock, Seconds(retryDelay), [&] { return _stopping; });
        retryDelay = std::min(retryDelay * 2, MAX_RETRY_DELAY_SECONDS);
    }
}

}  // namespace pw
