#pragma once
// Client of a remote configuration source: a JSON object of key -> text.
//
// The game registers defaults, fetches once per run, activates what arrived and
// reads values as text, integer, boolean or double; a key the source does not
// define reads back its registered default. The source is an http://, https:// or
// file:// address (a setting). Fetching runs on a worker thread; every completion
// (defaults taken, fetch ended, activation done) is delivered on the main thread
// through MainThreadQueue, so all of this object's state is main-thread only.
//
// A source answering 429 Too Many Requests throttles the client: fetches fail at
// once, without network, until the throttle end (Retry-After, else a minute).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How one asynchronous request ended.
enum class TaskStatus { Completed, Faulted, Canceled };
enum class ValueSource { Static, Default, Remote };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;  // Pending while any fetch runs
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};  // when the throttle ends
    std::chrono::system_clock::time_point fetchTime{};         // the last successful fetch
};

struct FetchResult {
    TaskStatus status = TaskStatus::Completed;
    std::string error;  // why it faulted
};

// A value as the service holds it: always text, read in the kind the caller wants.
struct RemoteConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    // Decimal integer (surrounding blanks allowed); none when the text is not one.
    std::optional<std::int64_t> AsLong() const;
    // true/false, also 1/0, yes/no, on/off (any case); none otherwise.
    std::optional<bool> AsBool() const;
    // A finite decimal number; none otherwise.
    std::optional<double> AsDouble() const;
};

class RemoteConfigService {
public:
    using DefaultValue = std::variant<bool, std::int64_t, double, std::string>;
    using Defaults = std::vector<std::pair<std::string, DefaultValue>>;

    RemoteConfigService();
    // Stops running fetches (waits for their threads); their completions are dropped.
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // The instance the game uses.
    static RemoteConfigService& DefaultInstance();

    // --- Settings.
    void SetSource(std::string url);
    const std::string& source() const { return _source; }
    // Kept within MIN_FETCH_TIMEOUT..MAX_FETCH_TIMEOUT (logged when it is not): a
    // huge value would keep the loading screen waiting for good.
    void SetFetchTimeout(double seconds);
    static constexpr double MIN_FETCH_TIMEOUT = 0.1;
    static constexpr double MAX_FETCH_TIMEOUT = 60.0;
    double fetchTimeout() const { return _timeoutSeconds; }

    // --- Operations; `done` runs on the main thread, in a later frame.
    // Replaces the registered defaults (their order is kept for Keys()).
    void SetDefaultsAsync(const Defaults& defaults, std::function<void()> done);
    // Fetches from the source unless the last successful fetch is younger than
    // `cacheExpirationSeconds`; fetched values wait for ActivateAsync.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done);
    // Makes the fetched values the active ones; `done(true)` when something was activated.
    void ActivateAsync(std::function<void(bool)> done);

    // --- State.
    RemoteConfigInfo Info() const;
    // The active remote value, else the registered default, else an empty static value.
    RemoteConfigValue GetValue(const std::string& key) const;
    std::string GetString(const std::string& key) const { return GetValue(key).text; }
    std::optional<std::int64_t> GetLong(const std::string& key) const { return GetValue(key).AsLong(); }
    std::optional<bool> GetBool(const std::string& key) const { return GetValue(key).AsBool(); }
    std::optional<double> GetDouble(const std::string& key) const { return GetValue(key).AsDouble(); }
    // Registered keys in their order, then active remote keys not registered.
    std::vector<std::string> Keys() const;
    // Fetches started and not yet delivered.
    int fetchesInFlight() const { return _inFlight; }

    // How a default becomes text (the form GetValue returns for it).
    static std::string DefaultText(const DefaultValue& value);

    // Throttle length when a 429 answer names none, and the longest honoured.
    static constexpr double DEFAULT_THROTTLE_SECONDS = 60.0;
    static constexpr double MAX_THROTTLE_SECONDS = 24 * 3600.0;
    static constexpr std::size_t MAX_SOURCE_BYTES = 1u << 20;

private:
    struct Shared {
        bool alive = true;                 // main thread only
        std::atomic<bool> cancel{false};   // read by workers
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    using Values = std::vector<std::pair<std::string, std::string>>;

    struct Outcome;  // what a fetch hands back to the main thread

    static Outcome FetchFrom(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel);
    void Deliver(std::function<void()> work);
    void JoinFinished();
    void CompleteFetch(Outcome outcome, const std::function<void(const FetchResult&)>& done);

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::vector<Worker> _workers;
    std::string _source;
    double _timeoutSeconds = 10.0;

    std::vector<std::string> _defaultOrder;
    std::map<std::string, std::string> _defaults;
    std::optional<Values> _fetched;  // fetched, not yet activated
    std::map<std::string, std::string> _active;
    Values _lastFetchedValues;        // served again within the cache expiration
    bool _hasFetched = false;
    int _inFlight = 0;
    RemoteConfigInfo _info;
};

}  // namespace engine
