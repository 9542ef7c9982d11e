/*
 * Tests the remote configuration service against a temporary file and a loopback HTTP server, from
 * fetch through activation to typed reads. Fetches run on a worker, but their completions arrive
 * through the main-thread queue, so the helpers drain that queue until a completion sets a local
 * variable. In tests with a server, it is declared before the service and so outlives it. The
 * cases also cover failure, throttling, caching, overlapping fetches, time-outs and destruction
 * during a fetch.
 */
#include "engine/platform/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::FetchFailureReason;
using engine::FetchResult;
using engine::LastFetchStatus;
using engine::RemoteConfigService;
using engine::RemoteConfigValue;
using engine::TaskStatus;
using testing_http::LocalHttpServer;
using testing_http::Reply;

// Runs the main-thread queue until `done` holds (the worker needs real time).
template <class Pred>
bool PumpUntil(Pred done, double maxSeconds = 10.0) {
    // The condition is tested before the deadline and before draining, so one that already holds
    // returns true without running any queued work. The steady clock keeps the limit immune to
    // changes of the system time.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Fetches once and returns how the request ended.
FetchResult FetchOnce(RemoteConfigService& service) {
    // An expiration of zero makes the service ask its source instead of reusing an earlier result.
    // If no completion comes in time, the expectation fails but the test goes on with a Canceled
    // result, so callers can still read a status.
    std::optional<FetchResult> result;
    service.FetchAsync(0.0, [&](const FetchResult& r) { result = r; });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
    return result.value_or(FetchResult{TaskStatus::Canceled, "no completion"});
}

// Waits only for the completion and ignores its bool, so it also serves tests where nothing new
// was fetched.
void Activate(RemoteConfigService& service) {
    bool done = false;
    service.ActivateAsync([&](bool) { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done; }));
}

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The queue is shared by the whole process, so work left by an earlier test is run here
        // and not in the middle of this one.
        engine::MainThreadQueue::Drain();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    std::string WriteSource(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its URL is handed out.
        std::ofstream(tmp / "remote.json") << json;
        return engine::HttpClient::FileUrl(tmp / "remote.json");
    }

    testing_fs::TempDir tmp;
};

// A narrated first case: defaults, a fetch from a file, activation, typed reads.
TEST_F(RemoteConfigServiceTest, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
    RemoteConfigService service;
    // The source overrides one default, adds one key that has none, and holds a null, so each way
    // of merging is seen below.
    service.SetSource(WriteSource(R"({"gem_win_level":"75","level_order":["A","B"],"unset":null})"));
    bool taken = false;
    service.SetDefaultsAsync({{"gem_win_level", std::int64_t{50}}, {"save_me_by_ad", true}, {"delay", 3.0}},
                             [&] { taken = true; });
    // Nothing has drained the queue yet, so a true flag here would mean the completion ran inside
    // the call itself.
    EXPECT_FALSE(taken) << "completions arrive on the main thread, later";
    ASSERT_TRUE(PumpUntil([&] { return taken; }));
    EXPECT_EQ(service.GetLong("gem_win_level"), 50);

    FetchResult result = FetchOnce(service);
    EXPECT_EQ(result.status, TaskStatus::Completed) << result.error;
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service.GetLong("gem_win_level"), 50) << "not active before activation";

    Activate(service);
    EXPECT_EQ(service.GetLong("gem_win_level"), 75);
    EXPECT_EQ(service.GetValue("gem_win_level").source, engine::ValueSource::Remote);
    EXPECT_EQ(service.GetBool("save_me_by_ad"), true);
    EXPECT_EQ(service.GetDouble("delay"), 3.0);
    // A value that is not a scalar is kept as its compact JSON text.
    EXPECT_EQ(service.GetString("level_order"), R"(["A","B"])");
    // A null in the source counts as no value at all: the key reads as Static and is missing from
    // Keys() below.
    EXPECT_EQ(service.GetValue("unset").source, engine::ValueSource::Static);
    EXPECT_EQ(service.GetString("nothing"), "");
    // Defaults come first in the order they were given, then keys known only from the source. An
    // overridden key keeps its place and is listed once.
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{"gem_win_level", "save_me_by_ad", "delay", "level_order"}));
}

TEST(RemoteConfigValueTest, ReadsEachKindOrNothing) {
    // nullopt means that the text does not read as that kind. "1" and "0" read as all three kinds,
    // while "42" is a number but no bool.
    struct Case {
        const char* text;
        std::optional<std::int64_t> asLong;
        std::optional<bool> asBool;
        std::optional<double> asDouble;
    };
    // The two longest numbers sit on either side of the int64 limit: the larger has no long value
    // but still reads as a double. "12abc" shows that the whole text must match, not just its
    // start.
    const std::vector<Case> cases = {
        {"42", 42, std::nullopt, 42.0},
        {" -7 ", -7, std::nullopt, -7.0},
        {"+3", 3, std::nullopt, 3.0},
        {"1", 1, true, 1.0},
        {"0", 0, false, 0.0},
        {"TRUE", std::nullopt, true, std::nullopt},
        {"off", std::nullopt, false, std::nullopt},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"9223372036854775807", INT64_MAX, std::nullopt, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        RemoteConfigValue v{c.text, engine::ValueSource::Remote};
        EXPECT_EQ(v.AsLong(), c.asLong) << '"' << c.text << '"';
        EXPECT_EQ(v.AsBool(), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(v.AsDouble(), c.asDouble) << '"' << c.text << '"';
    }
}

TEST(RemoteConfigValueTest, DefaultsBecomeTextThatReadsBack) {
    EXPECT_EQ(RemoteConfigService::DefaultText(true), "true");
    EXPECT_EQ(RemoteConfigService::DefaultText(std::int64_t{-5}), "-5");
    EXPECT_EQ(RemoteConfigService::DefaultText(3.0), "3");
    EXPECT_EQ(RemoteConfigService::DefaultText(std::string("baseball")), "baseball");
    // Widening 0.1f gives a double slightly off 0.1. Its text needs enough digits to come back as
    // the same float, which the last line checks.
    double narrow = static_cast<double>(0.1f);
    RemoteConfigValue v{RemoteConfigService::DefaultText(narrow), engine::ValueSource::Default};
    EXPECT_EQ(static_cast<float>(v.AsDouble().value()), 0.1f);
}

TEST_F(RemoteConfigServiceTest, AnHttpSourceIsFetchedOffTheMainThread) {
    LocalHttpServer server([](const std::string&, int) { return Reply{200, R"({"k":"v"})", {}}; });
    RemoteConfigService service;
    service.SetSource(server.Url("/config"));
    // Compared below with the test's own thread, which is the one that drains the queue.
    std::thread::id completedOn;
    std::optional<FetchResult> result;
    service.FetchAsync(0.0, [&](const FetchResult& r) {
        completedOn = std::this_thread::get_id();
        result = r;
    });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(result->status, TaskStatus::Completed);
    Activate(service);
    EXPECT_EQ(service.GetString("k"), "v");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(RemoteConfigServiceTest, FailedFetchesReportAnErrorAndChangeNothing) {
    // The first answer has a usable body but a failing status. The others succeed as HTTP but
    // carry text that is no JSON, JSON that is not an object, or arrays nested 100 deep.
    const std::vector<std::pair<int, std::string>> answers = {
        {500, R"({"k":"remote"})"}, {200, "not json"}, {200, R"(["an","array"])"}, {200, "null"},
        {200, std::string(100, '[') + std::string(100, ']')},
    };
    for (const auto& answer : answers) {
        // Named copies, not structured bindings: Clang 14 cannot capture those in a lambda.
        const int status = answer.first;
        const std::string& body = answer.second;
        // The handler runs on a server thread and reads status and body by reference. Both are
        // declared before the server, so they are still there when its destructor joins the
        // threads.
        LocalHttpServer server([&](const std::string&, int) { return Reply{status, body, {}}; });
        RemoteConfigService service;
        service.SetSource(server.Url());
        bool taken = false;
        service.SetDefaultsAsync({{"k", std::string("default")}}, [&] { taken = true; });
        FetchResult result = FetchOnce(service);
        EXPECT_EQ(result.status, TaskStatus::Faulted) << body;
        auto info = service.Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << body;
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error) << body;
        // Activating after a failed fetch must leave the default in force.
        Activate(service);
        EXPECT_EQ(service.GetString("k"), "default") << body;
    }
}

TEST_F(RemoteConfigServiceTest, ATooManyRequestsAnswerThrottlesLaterFetches) {
    LocalHttpServer server([](const std::string&, int) { return Reply{429, "", {{"Retry-After", "3600"}}}; });
    RemoteConfigService service;
    service.SetSource(server.Url());
    // Taken before the fetch, so the end of the throttling can be checked against it: 3600 seconds
    // are 60 minutes, and the bounds of 59 and 61 leave a minute either way.
    auto before = std::chrono::system_clock::now();
    FetchResult first = FetchOnce(service);
    EXPECT_EQ(first.status, TaskStatus::Faulted);
    auto info = service.Info();
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(info.throttledEndTime, before + std::chrono::minutes(59));
    EXPECT_LT(info.throttledEndTime, before + std::chrono::minutes(61));

    // This fetch has expiration zero, so the cache cannot explain why the server sees no second
    // request.
    FetchResult second = FetchOnce(service);
    EXPECT_EQ(second.status, TaskStatus::Faulted);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requestCount(), 1) << "a throttled client does not ask the source";
}

TEST_F(RemoteConfigServiceTest, AFetchWithinTheCacheExpirationIsServedFromTheLastOne) {
    // Each answer carries its request's index, so the value read at the end tells which request it
    // came from.
    LocalHttpServer server([](const std::string&, int index) {
        return Reply{200, "{\"n\":\"" + std::to_string(index) + "\"}", {}};
    });
    RemoteConfigService service;
    service.SetSource(server.Url());
    FetchOnce(service);
    std::optional<FetchResult> cached;
    // The first result is far younger than 3600 seconds, so this completes without reaching the
    // server.
    service.FetchAsync(3600.0, [&](const FetchResult& r) { cached = r; });
    ASSERT_TRUE(PumpUntil([&] { return cached.has_value(); }));
    EXPECT_EQ(cached->status, TaskStatus::Completed);
    EXPECT_EQ(server.requestCount(), 1);
    FetchOnce(service);  // expiration zero asks again
    Activate(service);
    // The cached fetch used up no index, so the last real request is number 1. A value of "0"
    // would mean the first result was still in use.
    EXPECT_EQ(service.GetString("n"), "1");
}

TEST_F(RemoteConfigServiceTest, TheStatusIsPendingWhileAnotherFetchRuns) {
    LocalHttpServer server([](const std::string&, int index) {
        Reply r{200, "{}", {}};
        // Only the second request to arrive is held, so exactly one fetch can complete while the
        // other stays open.
        if (index == 1) r.neverAnswer = true;
        return r;
    });
    RemoteConfigService service;
    service.SetSource(server.Url());
    // Whichever fetch the server answers, its completion arrives while the other runs.
    std::optional<LastFetchStatus> seen;
    auto record = [&](const FetchResult&) {
        // Only the first completion counts, and the status is read inside it, while the held fetch
        // is still running.
        if (!seen) seen = service.Info().lastFetchStatus;
    };
    service.FetchAsync(0.0, record);
    service.FetchAsync(0.0, record);
    ASSERT_TRUE(PumpUntil([&] { return seen.has_value(); }));
    EXPECT_EQ(*seen, LastFetchStatus::Pending);
    EXPECT_EQ(service.fetchesInFlight(), 1);
}

TEST_F(RemoteConfigServiceTest, ASilentServerEndsTheFetchByTimeout) {
    LocalHttpServer server([](const std::string&, int) {
        Reply r;
        r.neverAnswer = true;
        return r;
    });
    RemoteConfigService service;
    service.SetSource(server.Url());
    // Far below the ten seconds PumpUntil allows, so the fetch ends by its own time-out and not by
    // the helper giving up.
    service.SetFetchTimeout(0.3);
    FetchResult result = FetchOnce(service);
    EXPECT_EQ(result.status, TaskStatus::Faulted);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

// A time-out from the settings file is outside input: 1e300 would turn the
// request's time-out off (and its conversion is undefined), so the loading
// screen could wait for ever.
TEST_F(RemoteConfigServiceTest, AFetchTimeOutIsKeptWithinItsRange) {
    struct Case {
        double given, kept;
    };
    // Values above the range end at its maximum and those below at its minimum, while 7.5 passes
    // unchanged. NaN needs its own case because every ordering comparison with it is false; it is
    // expected to become the maximum.
    for (Case c : {Case{1e300, RemoteConfigService::MAX_FETCH_TIMEOUT}, Case{-5, RemoteConfigService::MIN_FETCH_TIMEOUT},
                   Case{std::nan(""), RemoteConfigService::MAX_FETCH_TIMEOUT}, Case{0.0, RemoteConfigService::MIN_FETCH_TIMEOUT},
                   Case{7.5, 7.5}}) {
        RemoteConfigService service;
        service.SetFetchTimeout(c.given);
        EXPECT_EQ(service.fetchTimeout(), c.kept) << c.given;
    }
}

TEST_F(RemoteConfigServiceTest, ASourceThatIsNotAnAddressFailsAtOnce) {
    // One source is empty, one is a bare path without a scheme, and one has a scheme the service
    // does not accept. The error text is checked too, since a failed connection would also report
    // Faulted.
    for (const char* source : {"", "assets/config/remote_config.json", "ftp://example.com/x"}) {
        RemoteConfigService service;
        service.SetSource(source);
        FetchResult result = FetchOnce(service);
        EXPECT_EQ(result.status, TaskStatus::Faulted) << source;
        EXPECT_NE(result.error.find("no usable configuration source"), std::string::npos) << source;
    }
}

// Destroying the service stops a waiting fetch and drops its completion.
TEST_F(RemoteConfigServiceTest, DestroyingTheServiceStopsRunningFetches) {
    LocalHttpServer server([](const std::string&, int) {
        Reply r;
        r.neverAnswer = true;
        return r;
    });
    // Declared outside the block, so a completion that ran after the service was gone would still
    // have a valid flag to set.
    bool called = false;
    {
        RemoteConfigService service;
        service.SetSource(server.Url());
        // Much longer than the test should take, so it is the destructor that ends the fetch and
        // not the time-out.
        service.SetFetchTimeout(60);
        service.FetchAsync(0.0, [&](const FetchResult&) { called = true; });
        // Gives the worker time to send its request, so that destruction meets a fetch already
        // waiting for an answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A completion left in the queue would run here and set the flag.
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

}  // namespace
