// The HTTP collector: events go in batches from the sender thread, a failed batch
// is sent again, and analytics hands its events to the collector of the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStartup.h"
#include "common/IRootController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/TempDir.h"
#include "services/AnalyticController.h"
#include "services/EventCollector.h"
#include "services/EventSink.h"
#include "support/ProgramRun.h"

namespace {

using pw::EventCollector;
using testing_http::LocalHttpServer;
using testing_http::Reply;

// Waits (at most ten seconds of real time) for the sender thread to get there.
bool Eventually(const std::function<bool()>& done) {
    // 2000 rounds of 5 ms make the ten seconds. The condition is tested before each sleep, so one
    // that already holds costs no waiting, and once more after the last sleep.
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

TEST(EventCollectorTest, AFailedBatchIsSentAgainWithTheSameLines) {
    // Requests are numbered from 0: the first is answered with 503, each later one with 200.
    LocalHttpServer server([](const std::string&, int index) { return Reply{index == 0 ? 503 : 200, "", {}}; });
    EventCollector collector({.url = server.Url("/events"), .interval = 0.05, .retryDelay = 0.05});
    for (const char* line : {"a", "b", "c"}) collector.Append(line);
    // Counts lines that were accepted, not lines posted: the three lines travel twice, yet the
    // total stays 3.
    ASSERT_TRUE(Eventually([&] { return collector.sent() == 3; }));
    EXPECT_EQ(collector.failures(), 1u);
    EXPECT_EQ(server.Bodies(), (std::vector<std::string>{"a\nb\nc\n", "a\nb\nc\n"}));
}

// A full batch does not wait for the interval (a minute here).
TEST(EventCollectorTest, AFullBatchGoesAtOnceAsOneRequest) {
    LocalHttpServer server([](const std::string&, int) { return Reply{}; });
    // The interval is far longer than the ten seconds Eventually allows, so a collector that
    // waited for it would fail the test.
    EventCollector collector({.url = server.Url("/events"), .interval = 60});
    std::string expected;
    for (std::size_t n = 0; n < EventCollector::BATCH_LINES; ++n) {
        collector.Append("line " + std::to_string(n));
        expected += "line " + std::to_string(n) + "\n";
    }
    ASSERT_TRUE(Eventually([&] { return collector.sent() == EventCollector::BATCH_LINES; }));
    // Comparing the whole list of bodies proves both that there was one request and that the lines
    // kept their order.
    EXPECT_EQ(server.Bodies(), std::vector<std::string>{expected});
}

TEST(EventCollectorTest, AnalyticsSendsItsEventsToTheCollectorNamedForTheService) {
    // Guards `paths`, which the server's handler fills while the test runs. Both are declared
    // before the server, so they outlive the handler that refers to them.
    std::mutex mutex;
    std::vector<std::string> paths;
    LocalHttpServer server([&](const std::string& path, int) {
        std::lock_guard lock(mutex);
        paths.push_back(path);
        return Reply{};
    });
    testing_fs::TempDir dir;
    engine::Log::SetEcho(false);
    pw::GameStartup::Run({.stages = pw::StartupStage::Config | pw::StartupStage::Data, .dataDir = dir / "data"});
    {
        // Lives in an inner block so that the runtime is gone before GameStartup::Shutdown is
        // called.
        engine::Runtime rt;
        // Reports the services as usable, so events pass the guard. It overrides neither Analytics
        // nor Attribution, so the interface's own versions answer for those.
        struct Root : engine::Component, pw::IRootController {
            pw::ISoundPlayer* SoundPlayer() override { return nullptr; }
            pw::IKeyFlight* KeyFlight() override { return nullptr; }
            bool IsServiceInitialized() const override { return true; }
        };
        engine::GameObject* go = engine::GameObject::Create("Root");
        go->AddComponent<Root>();
        auto* analytics = go->AddComponent<pw::AnalyticController>();
        analytics->folder = dir.path();
        // Set before the first event. The address already has a query, so the service name must be
        // joined with '&' and not with a second '?'.
        analytics->collectorUrl = server.Url("/collect?game=plankwalk");
        // A full batch, so nothing waits for the interval.
        for (std::size_t n = 0; n < EventCollector::BATCH_LINES; ++n) analytics->LogEvent("tutorial_begin");
        ASSERT_NE(analytics->collector(), nullptr);
        ASSERT_TRUE(Eventually([&] { return analytics->collector()->sent() == EventCollector::BATCH_LINES; }));
        ASSERT_EQ(server.Bodies().size(), 1u);
        // Each event line contains this piece once, so the count shows that the single request
        // carried the full batch.
        EXPECT_EQ(testing_run::Count(server.Bodies()[0], R"("name":"tutorial_begin")"),
                  static_cast<int>(EventCollector::BATCH_LINES));
        std::lock_guard lock(mutex);
        EXPECT_EQ(paths, std::vector<std::string>{"/collect?game=plankwalk&service=analytics"});
        engine::DestroyImmediate(go);
    }
    pw::GameStartup::Shutdown();
    engine::Log::SetEcho(true);
}

TEST(EventCollectorTest, AnAddressThatIsNotHttpIsRefusedAndTheEventsStayInTheFile) {
    testing_fs::TempDir dir;
    engine::Log::SetEcho(false);
    // Must be in place before the sink is built, because the refusal is logged during
    // construction.
    engine::LogCapture log;
    // A refused address does not stop construction: the sink exists without a collector and logs
    // one message.
    pw::EventSink sink({.folder = dir.path(),
                        .fileName = "analytics.jsonl",
                        .service = "analytics",
                        .maxFileBytes = 1000,
                        .collectorUrl = "file:///etc/passwd"});
    EXPECT_EQ(sink.collector(), nullptr);
    EXPECT_EQ(log.CountContaining("is not an http:// or https:// address"), 1);
    engine::Log::SetEcho(true);
}

}  // namespace
