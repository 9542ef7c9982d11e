/*
 * Moves remote values through three stages: FetchFrom parses an answer on a worker thread,
 * CompleteFetch holds it as the fetched set on the main thread, and ActivateAsync turns that set
 * into the map GetValue looks in first. Fetches that are throttled, cached or without a usable
 * source start no worker but end in the same queued CompleteFetch, which gives back the in-flight
 * count FetchAsync took. Queued work holds a share of the Shared block and checks its alive flag
 * before touching the service, so a completion may outlive it.
 */
#include "engine/platform/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JsonLimits.h"

namespace engine {
namespace {

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Only a whole, non-negative number of seconds is taken: "120" gives 120 and "100000" is cut to
// 86400. An empty, negative, overflowing or date-style header gives the default of 60.
double ThrottleSeconds(const std::string& retryAfter) {
    double seconds = RemoteConfigService::DEFAULT_THROTTLE_SECONDS;
    std::string_view text = Trim(retryAfter);
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec == std::errc() && end == text.data() + text.size() && parsed >= 0) seconds = static_cast<double>(parsed);
    return std::min(seconds, RemoteConfigService::MAX_THROTTLE_SECONDS);
}

}  // namespace

// Starts out as Completed, so an outcome nobody marks as failed counts as a success.
struct RemoteConfigService::Outcome {
    FetchResult result;
    Values values;
    bool throttle = false;
    double throttleSeconds = 0.0;
    bool cached = false;  // served from the last fetch without asking the source
};

void RemoteConfigService::SetFetchTimeout(double seconds) {
    // NaN needs its own case because clamp would hand it back unchanged. It also differs from
    // itself, so the warning below is logged for it too.
    double kept = std::isnan(seconds) ? MAX_FETCH_TIMEOUT : std::clamp(seconds, MIN_FETCH_TIMEOUT, MAX_FETCH_TIMEOUT);
    if (kept != seconds) {
        Log::Warning(Str("Remote config: a fetch time-out of ", seconds, " s is outside ", MIN_FETCH_TIMEOUT, " to ",
                         MAX_FETCH_TIMEOUT, " s; ", kept, " s is used"));
    }
    _timeoutSeconds = kept;
}

// Runs on the worker thread. It is static and gets copies of the settings, so it can't touch
// main-thread state.
RemoteConfigService::Outcome RemoteConfigService::FetchFrom(const std::string& url, double timeoutSeconds,
                                                            const std::atomic<bool>* cancel) {
    Outcome out;
    HttpRequestOptions options;
    options.timeoutSeconds = timeoutSeconds;
    // Connecting gets at most 5 s of the total: with the default 10 s it may take 5, with a total
    // of 3 it may take 3.
    options.connectTimeoutSeconds = std::min(timeoutSeconds, 5.0);
    options.maxBodyBytes = RemoteConfigService::MAX_SOURCE_BYTES;
    options.cancel = cancel;
    HttpResponse response = HttpClient::Get(url, options);
    // Returns a copy of `out` as it stands, so a throttle set before the call travels with the
    // failure.
    auto fail = [&](std::string why) {
        out.result.status = TaskStatus::Faulted;
        out.result.error = std::move(why);
        return out;
    };
    if (response.canceled) {
        out.result.status = TaskStatus::Canceled;
        out.result.error = "the fetch was canceled";
        return out;
    }
    // Tested before the general failure below, which would return without a throttle length.
    if (response.status == 429) {
        out.throttle = true;
        out.throttleSeconds = ThrottleSeconds(response.retryAfter);
        return fail("the source asked to slow down (429)");
    }
    if (!response.ok) return fail(Str("fetching \"", url, "\" failed: ", response.error));
    // Measured on the raw text, before a tree is built, because dump() below recurses once per
    // level.
    if (JsonNestingDepth(response.body) > MAX_JSON_DEPTH) return fail("the source's answer nests too deeply");

    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value instead of throwing on the worker.
    auto parsed = nlohmann::ordered_json::parse(response.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return fail(Str("the source \"", url, "\" did not answer with a JSON object of key -> text"));
    }
    for (auto& [key, value] : parsed.items()) {
        // A null counts as a key the source does not define, so its default stays visible.
        if (value.is_null()) continue;
        // A value written as JSON rather than as text is taken in its compact form,
        // so "level_order": ["Level1"] means the same as "level_order": "[\"Level1\"]".
        std::string text = value.is_string()
                               ? value.get<std::string>()
                               : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out.values.emplace_back(key, std::move(text));
    }
    return out;
}

// ---------------------------------------------------------------- values

std::optional<std::int64_t> RemoteConfigValue::AsLong() const {
    std::string_view s = Trim(text);
    // from_chars accepts a minus but no plus, so "+12" has to lose its sign to read as 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed: "12.5" stops at the dot and gives none, as does a number
    // too large for 64 bits.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> RemoteConfigValue::AsBool() const {
    std::string s = Lower(Trim(text));
    if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
    if (s == "false" || s == "0" || s == "no" || s == "off") return false;
    return std::nullopt;
}

std::optional<double> RemoteConfigValue::AsDouble() const {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- service

RemoteConfigService::RemoteConfigService() = default;

RemoteConfigService::~RemoteConfigService() {
    _shared->alive = false;
    _shared->cancel = true;
    // Destroying a std::thread that is still joinable terminates the process, so each is joined
    // first.
    for (auto& w : _workers) {
        if (w.thread.joinable()) w.thread.join();
    }
}

RemoteConfigService& RemoteConfigService::DefaultInstance() {
    static RemoteConfigService instance;
    return instance;
}

void RemoteConfigService::SetSource(std::string url) { _source = std::move(url); }

std::string RemoteConfigService::DefaultText(const DefaultValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, whatever the locale: 0.1 becomes "0.1".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return ec == std::errc() ? std::string(buffer, end) : std::string("0");
    }
    return std::get<std::string>(value);
}

// The alive check is made when the work runs, not when it is posted, which is what lets `work`
// capture `this`.
void RemoteConfigService::Deliver(std::function<void()> work) {
    MainThreadQueue::Post([shared = _shared, work = std::move(work)] {
        if (shared->alive) work();
    });
}

// Reaps ended workers without a real wait: a thread sets its flag as its last step, so the join
// lasts only until it exits.
void RemoteConfigService::JoinFinished() {
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
}

// The defaults are in place when this returns; only `done` is deferred.
void RemoteConfigService::SetDefaultsAsync(const Defaults& defaults, std::function<void()> done) {
    _defaultOrder.clear();
    _defaults.clear();
    for (const auto& [key, value] : defaults) {
        // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 gives
        // the order a, b with a reading 3.
        if (_defaults.emplace(key, DefaultText(value)).second) {
            _defaultOrder.push_back(key);
        } else {
            _defaults[key] = DefaultText(value);  // a repeated key: the last one wins
        }
    }
    Deliver([done = std::move(done)] {
        if (done) done();
    });
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done) {
    JoinFinished();
    ++_inFlight;
    auto now = std::chrono::system_clock::now();
    // Moves `done` away, so it may be used once per call; each use below is followed by a return.
    auto immediate = [&](Outcome outcome) {
        Deliver([this, outcome = std::move(outcome), done = std::move(done)]() mutable {
            CompleteFetch(std::move(outcome), done);
        });
    };
    if (_info.throttledEndTime > now) {
        Outcome throttled;
        throttled.result = {TaskStatus::Faulted, "fetching is throttled"};
        throttled.throttle = true;
        // CompleteFetch sets the throttle end afresh from this remainder: with 40 s left, it
        // becomes 40 s after delivery.
        throttled.throttleSeconds =
            std::chrono::duration<double>(_info.throttledEndTime - now).count();
        immediate(std::move(throttled));
        return;
    }
    // An expiration of zero or less always asks the source. With 60, values fetched 45 s ago are
    // served again.
    if (_hasFetched && cacheExpirationSeconds > 0 &&
        std::chrono::duration<double>(now - _info.fetchTime).count() < cacheExpirationSeconds) {
        Outcome cached;
        // Cached values become the fetched set once more, so they still need activating.
        cached.values = _lastFetchedValues;
        cached.cached = true;
        immediate(std::move(cached));
        return;
    }
    if (!HttpClient::IsSupportedUrl(_source)) {
        Outcome invalid;
        invalid.result = {TaskStatus::Faulted, Str("no usable configuration source (\"", _source, "\")")};
        immediate(std::move(invalid));
        return;
    }

    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Shared> shared = _shared;
    // The loading screen waits for this answer: a fast clock must let it come.
    MainThreadQueue::BeginAwaitedWork();
    // The address and time-out are copied, so later setter calls do not affect a running fetch.
    // `this` is only passed on to the posted work.
    std::thread thread([this, shared, finished, url = _source, timeout = _timeoutSeconds,
                        done = std::move(done)]() mutable {
        Outcome outcome = FetchFrom(url, timeout, &shared->cancel);
        // The posted work checks `alive` on the main thread, so `this` is only used
        // while the service exists.
        MainThreadQueue::Post([this, shared, outcome = std::move(outcome), done = std::move(done)]() mutable {
            if (shared->alive) CompleteFetch(std::move(outcome), done);
        });
        // Comes after the post, so the awaited work does not end before its answer is queued.
        MainThreadQueue::EndAwaitedWork();
        finished->store(true);
    });
    _workers.push_back({std::move(thread), std::move(finished)});
}

// Main thread only. State is settled before `done` runs, so the callback can read Info() or start
// an activation. A failure leaves the fetched and active values as they were.
void RemoteConfigService::CompleteFetch(Outcome outcome, const std::function<void(const FetchResult&)>& done) {
    --_inFlight;
    auto now = std::chrono::system_clock::now();
    if (outcome.result.status == TaskStatus::Completed) {
        if (!outcome.cached) {
            // Copied before the move below empties the outcome. A cached answer skips this, so its
            // age keeps counting from the real fetch.
            _lastFetchedValues = outcome.values;
            _info.fetchTime = now;
        }
        _fetched = std::move(outcome.values);
        _hasFetched = true;
        _info.lastFetchStatus = LastFetchStatus::Success;
        _info.lastFetchFailureReason = FetchFailureReason::None;
    } else {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = outcome.throttle ? FetchFailureReason::Throttled : FetchFailureReason::Error;
        if (outcome.throttle) {
            _info.throttledEndTime = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               std::chrono::duration<double>(outcome.throttleSeconds));
        }
    }
    if (done) done(outcome.result);
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    Deliver([this, done = std::move(done)] {
        // Decided when the queued work runs, not at the call.
        bool activated = _fetched.has_value();
        if (activated) {
            // The new set replaces the old one whole: a key the source has dropped goes back to
            // its default.
            _active.clear();
            for (auto& [key, text] : *_fetched) _active[key] = text;
            // Emptied so that activating again without a new fetch reports false.
            _fetched.reset();
        }
        if (done) done(activated);
    });
}

RemoteConfigInfo RemoteConfigService::Info() const {
    RemoteConfigInfo info = _info;
    // Pending is laid over a copy; the stored status shows again once no fetch is in flight.
    if (_inFlight > 0) info.lastFetchStatus = LastFetchStatus::Pending;
    return info;
}

RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::Remote};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys = _defaultOrder;
    // The map is walked in key order, so remote-only keys come out sorted, not in the source's
    // order.
    for (const auto& [key, text] : _active) {
        if (!_defaults.count(key)) keys.push_back(key);
    }
    return keys;
}

}  // namespace engine
