// The root's analytics and attribution as the game builds them: their events
// reach the data folder's files, and a pause puts them on the disk at once.
#include <nlohmann/json.hpp>

#include "app/ShellFixture.h"
#include "engine/core/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "services/AnalyticController.h"
#include "services/AppsFlyerAnalysticController.h"
#include "services/EventLogFile.h"
#include "support/ProgramRun.h"

namespace {

using shell_tests::ShellTest;

class AnalyticsFlushTest : public ShellTest {};

TEST_F(AnalyticsFlushTest, APauseAndAQuitFlushBothEventFilesOfTheRootsOwnAnalytics) {
    pw::MainController* root = pw::MainController::Create();
    // The flush counters are read through the concrete classes; a root holding another
    // implementation gives null here and stops the test at the assertions below.
    auto* analytics = dynamic_cast<pw::AnalyticController*>(root->Analytics());
    auto* attribution = dynamic_cast<pw::AppsFlyerAnalysticController*>(root->Attribution());
    ASSERT_NE(analytics, nullptr) << "the root holds the game's own analytics";
    ASSERT_NE(attribution, nullptr);
    root->IsFirebaseInitialized = true;

    analytics->LogLevelStart(2);
    ASSERT_NE(analytics->file(), nullptr);
    ASSERT_NE(attribution->file(), nullptr);
    // Logging alone must not flush, or the count of 1 after the pause would not show that the
    // pause did it.
    EXPECT_EQ(analytics->file()->flushes(), 0u);
    engine::Application::NotifyPause(true);
    EXPECT_EQ(analytics->file()->flushes(), 1u);
    EXPECT_EQ(attribution->file()->flushes(), 1u);
    const std::string folder = engine::KeyValueStore::DefaultDirectory();
    for (const char* file : {pw::AnalyticController::ANALYTICS_FILE, pw::AppsFlyerAnalysticController::ATTRIBUTION_FILE}) {
        const std::vector<std::string> lines = testing_run::Lines(testing_run::ReadFile(folder + "/" + file));
        // One call on the analytics controller must leave one line in each file, so attribution
        // received the event too. Reading before the quit shows that the pause was enough.
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_EQ(nlohmann::json::parse(lines[0])["name"].get<std::string>(), "level_start") << file;
    }
    engine::Application::NotifyPause(false);

    engine::Application::NotifyQuit();
    // Two, not three: the resume above must add no flush, and the quit adds one.
    EXPECT_EQ(analytics->file()->flushes(), 2u);
    EXPECT_EQ(attribution->file()->flushes(), 2u);
}

}  // namespace
