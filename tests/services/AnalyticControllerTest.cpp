// Analytics as dashboards see it: every Log operation gives one event with fixed
// names and typed parameters in the analytics file, the same event with texts in
// the attribution file, and nothing reaches the analytics service before it is
// usable or at all when analytics is switched off.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "common/ANALYTIC_EVENT.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TempDir.h"
#include "services/AnalyticController.h"
#include "services/AppsFlyerAnalysticController.h"
#include "services/EventLogFile.h"
#include "support/ProgramRun.h"

namespace {

using Json = nlohmann::ordered_json;
using pw::AnalyticController;
using pw::AppsFlyerAnalysticController;

// Sits on the same object as the services and answers for the root controller. It hands out
// whatever a test stores in its two references, and null for sound and key flight.
class StandInRoot : public engine::Component, public pw::IRootController {
public:
    pw::ISoundPlayer* SoundPlayer() override { return nullptr; }
    pw::IKeyFlight* KeyFlight() override { return nullptr; }
    pw::IAnalyticController* Analytics() override { return analytics.Get(); }
    pw::IAppsFlyerAnalysticController* Attribution() override { return attribution.Get(); }
    // Reads the field at each call, so a test can change the answer after the component has been
    // added, as the guard test does.
    bool IsServiceInitialized() const override { return usable; }

    // Both references are empty until a test fills them in. The guard test sets attribution and
    // leaves this one empty, because it calls its analytics component directly.
    engine::Ref<pw::IAnalyticController> analytics;
    engine::Ref<pw::IAppsFlyerAnalysticController> attribution;
    bool usable = true;
};

// An attribution service that fails on every event.
class BrokenAttribution : public AppsFlyerAnalysticController {
public:
    // Throws before doing anything with the event, so the exception travels straight up into the
    // analytics controller that called it.
    void SendEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {
        throw std::runtime_error("attribution is down");
    }
};

// A missing file reads as empty text and gives zero events, which is how the cases that expect
// nothing sent can use the same helper. A line that is not valid JSON makes parse throw and fails
// the test. The ordered JSON type keeps keys as they stand in the file, so comparing dumps also
// compares the order of the parameters.
std::vector<Json> Events(const std::string& path) {
    std::vector<Json> events;
    for (const std::string& line : testing_run::Lines(testing_run::ReadFile(path))) events.push_back(Json::parse(line));
    return events;
}

// Starts the configuration and the saved data for each test and leaves the objects to Build, so
// that a test can install its log capture first or choose another attribution class. The two event
// helpers read the files back from the test's own folder.
class AnalyticControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Must run before the saved record is touched below. The game data gets its own subfolder,
        // apart from the event files, which go directly into `dir`.
        pw::GameStartup::Run({.stages = pw::StartupStage::Config | pw::StartupStage::Data, .dataDir = dir / "data"});
        pw::SaveGameData& saved = pw::DataManager::Instance().SaveGameData();
        // Day and session get different values, so a mix-up of the two would show in the expected
        // parameters.
        saved.UserActiveDay = 3;
        saved.UserActiveSession = 7;
    }
    void TearDown() override {
        pw::GameStartup::Shutdown();
        engine::Log::SetEcho(true);
    }

    // The root (unless `withRoot` is false), attribution and analytics on one object.
    template <class Attribution = AppsFlyerAnalysticController>
    void Build(bool withRoot = true) {
        engine::GameObject* go = engine::GameObject::Create("Root");
        if (withRoot) root = go->AddComponent<StandInRoot>();
        attribution = go->AddComponent<Attribution>();
        // The folder is set after the component was added but before any event is logged, so the
        // files land where the event helpers look for them.
        attribution->folder = dir.path();
        analytics = go->AddComponent<AnalyticController>();
        analytics->folder = dir.path();
        if (root) {
            // Links the root to the services once both exist. Without the attribution link, the
            // events expected in the attribution file would have no way to get there through the
            // root.
            root->attribution = attribution;
            root->analytics = analytics;
        }
    }
    std::vector<Json> AnalyticsEvents() {
        // Events are written by another thread, so the file is complete only after the flush. The
        // result holds everything since the start of the test, not just the newest event; callers
        // compare sizes or take the last element.
        analytics->Flush();
        return Events(dir / AnalyticController::ANALYTICS_FILE);
    }
    std::vector<Json> AttributionEvents() {
        attribution->Flush();
        return Events(dir / AppsFlyerAnalysticController::ATTRIBUTION_FILE);
    }

    // Declared before the runtime and therefore destroyed after it, so the folder still exists
    // while the runtime shuts down.
    testing_fs::TempDir dir;
    engine::Runtime rt;
    StandInRoot* root = nullptr;
    AppsFlyerAnalysticController* attribution = nullptr;
    AnalyticController* analytics = nullptr;
};

TEST_F(AnalyticControllerTest, EveryLogOperationSendsItsEventWithTypedParametersAndTheirTextsToAttribution) {
    Build();
    // The show and load rows expect this position. The reward rows pass "MoreKeys" themselves, and
    // the load rows after them expect "MoreGems" again, so a position passed as an argument must
    // not replace the stored one.
    analytics->AdVideoPositionName = "MoreGems";
    // One row of the table: a call and what it must leave in the two files. The members with
    // defaults come last, so a row can leave them out when the event also goes to attribution as
    // plain texts.
    struct Case {
        const char* what;
        std::function<void(AnalyticController&)> log;
        const char* name;
        // Compared with dump() character by character, so it is written without spaces and with
        // the keys in the order they are sent.
        const char* params;  // the analytics line's parameters, types included
        bool attributed = true;
        // The attribution line's texts where they are not the plain JSON of the
        // typed values (doubles: their shortest form).
        const char* texts = nullptr;
    };
    // "day" 3 and "session" 7 come from the saved game record.
    const std::vector<Case> cases = {
        {"no parameter", [](auto& a) { a.LogEvent(pw::ANALYTIC_EVENT::TUTORIAL_BEGIN); }, "tutorial_begin", "{}"},
        {"an integer", [](auto& a) { a.LogEvent(pw::ANALYTIC_EVENT::RATE_SHOW, "rate_position", 4); }, "rate_show",
         R"({"rate_position":4})"},
        {"a double", [](auto& a) { a.LogEvent("custom_ratio", "value", 0.25); }, "custom_ratio", R"({"value":0.25})", true,
         R"({"value":"0.25"})"},
        {"a whole double stays a double", [](auto& a) { a.LogEvent("custom_ratio", "value", 2.0); }, "custom_ratio",
         R"({"value":2.0})", true, R"({"value":"2"})"},
        {"a text", [](auto& a) { a.LogEvent(pw::ANALYTIC_EVENT::LOAD_LEVEL_FIRST_TIME, "param", std::string("0_66")); },
         "load_level_first_time", R"({"param":"0_66"})"},
        {"texts in their order",
         [](auto& a) { a.LogEvent("custom_texts", {{"zeta", "1"}, {"alpha", "two"}}); }, "custom_texts",
         R"({"zeta":"1","alpha":"two"})"},
        {"level start", [](auto& a) { a.LogLevelStart(4); }, "level_start",
         R"({"level_name":"4","day":3,"session":7})"},
        {"level end", [](auto& a) { a.LogLevelEnd(4, 1); }, "level_end",
         R"({"level_name":"4","defeat_times":1,"day":3,"session":7})"},
        {"earn", [](auto& a) { a.LogEconomyEarn("WinLevel", "Gem", 50); }, "earn_virtual_currency",
         R"({"source":"WinLevel","virtual_currency_name":"Gem","value":50,"day":3,"session":7})"},
        {"spend", [](auto& a) { a.LogEconomySpend("UnlockSkin_Ninja", "Gem", 5000000000); }, "spend_virtual_currency",
         R"({"item_name":"UnlockSkin_Ninja","virtual_currency_name":"Gem","value":5000000000,"day":3,"session":7})"},
        {"user active", [](auto& a) { a.LogGeneralUserActive(2, 5); }, "general_user_active",
         R"({"day":2,"session":5})"},
        {"campaign", [](auto& a) { a.LogCampaignEvent("campaign_complete_level_5"); }, "campaign_complete_level_5",
         R"({"day":3,"session":7})"},
        {"video shown", [](auto& a) { a.LogShowVideoAd(); }, "ad_video_show", R"({"ad_video_position":"MoreGems"})"},
        {"rewarded interstitial shown", [](auto& a) { a.LogShowRewardInterAd(); }, "ad_inter_reward_show",
         R"({"ad_inter_reward_position":"MoreGems"})"},
        {"reward after a video",
         [](auto& a) {
             // The flag stays set on the controller, which all rows share. Both reward rows set it
             // themselves, so neither depends on the row before it. It selects the event name and
             // the parameter names.
             a.IsRewardUseInterAd = false;
             a.LogWatchVideoAd("Key", "MoreKeys");
         },
         "ad_video_reward", R"({"ad_video_position":"MoreKeys","ad_video_rewardType":"Key"})"},
        {"reward after a rewarded interstitial",
         [](auto& a) {
             a.IsRewardUseInterAd = true;
             a.LogWatchVideoAd("Key", "MoreKeys");
         },
         "ad_inter_reward_rewarded", R"({"ad_inter_reward_position":"MoreKeys","ad_inter_reward_type":"Key"})"},
        {"video loaded", [](auto& a) { a.LogVideoAdLoad(true); }, "ad_video_load_success",
         R"({"ad_video_position":"MoreGems"})"},
        {"video not loaded", [](auto& a) { a.LogVideoAdLoad(false); }, "ad_video_load_failed",
         R"({"ad_video_position":"MoreGems"})"},
        {"rewarded interstitial loaded", [](auto& a) { a.LogRewardInterAdLoad(true); }, "ad_inter_reward_load_success",
         R"({"ad_inter_reward_position":"MoreGems"})"},
        {"rewarded interstitial not loaded", [](auto& a) { a.LogRewardInterAdLoad(false); },
         "ad_inter_reward_load_failed", R"({"ad_inter_reward_position":"MoreGems"})"},
        {"app-open shown", [](auto& a) { a.LogAppOpenShowAd(true); }, "ad_open_show",
         R"({"app_open_result":"success"})"},
        {"app-open failed", [](auto& a) { a.LogAppOpenShowAd(false); }, "ad_open_show",
         R"({"app_open_result":"failed"})"},
        {"cross video shown", [](auto& a) { a.LogCrossAdVideoShow("com.other.game"); }, "cross_video_show",
         R"({"cross_video_package":"com.other.game","cross_video_position":"WinUI"})"},
        {"cross video clicked", [](auto& a) { a.LogCrossAdVideoClick("com.other.game"); }, "cross_video_click",
         R"({"cross_video_package":"com.other.game","cross_video_position":"WinUI"})"},
        {"cross icon clicked", [](auto& a) { a.LogCrossScrollClick("com.other.game"); }, "cross_icon_click",
         R"({"cross_icon_package":"com.other.game","cross_icon_position":"popup_setting"})"},
        {"prepared parameters, analytics only",
         [](auto& a) {
             // The explicit 64-bit type keeps the amount an integer, so the file must show 1250
             // and not 1250.0, while the value beside it stays a double.
             a.LogEventFirebase("paid_ad_impression", {{"valuemicros", std::int64_t{1250}},
                                                       {"currency", "USD"},
                                                       {"value", 0.00125}});
         },
         "paid_ad_impression", R"({"valuemicros":1250,"currency":"USD","value":0.00125})", false},
    };
    // The files grow from row to row. These hold the sizes seen so far, so each row can demand
    // exactly one new event.
    std::size_t analyticsSeen = 0, attributionSeen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.log(*analytics);
        const std::vector<Json> sent = AnalyticsEvents();
        // Stops the test here if the event is missing, because back() on an empty list is
        // undefined and on an old list would judge the previous row's event.
        ASSERT_EQ(sent.size(), analyticsSeen + 1);
        const Json& event = sent.back();
        EXPECT_EQ(event["name"].get<std::string>(), c.name);
        // The dump shows types as well as values: 4, 4.0 and "4" are three different texts, so a
        // parameter sent with the wrong type fails.
        EXPECT_EQ(event["params"].dump(), c.params);
        // The time differs from run to run, so its type is all that is compared.
        EXPECT_TRUE(event["time"].is_string());
        analyticsSeen = sent.size();

        const std::vector<Json> attributed = AttributionEvents();
        // For an analytics-only row the expected growth is zero, which proves that nothing went to
        // attribution.
        ASSERT_EQ(attributed.size(), attributionSeen + (c.attributed ? 1 : 0));
        attributionSeen = attributed.size();
        // No new attribution line exists for this row; the last one belongs to an earlier row.
        if (!c.attributed) continue;
        // The same names in the same order, every value as its plain text.
        const Json& texts = attributed.back()["params"];
        EXPECT_EQ(attributed.back()["name"].get<std::string>(), c.name);
        // A double cannot go through the walk below: 2.0 dumps as "2.0" on the analytics side,
        // while attribution writes "2".
        if (c.texts) {
            EXPECT_EQ(texts.dump(), c.texts);
            continue;
        }
        // The loop below moves two iterators but tests only one for the end, so equal sizes are a
        // precondition.
        ASSERT_EQ(texts.size(), event["params"].size());
        auto typed = event["params"].begin();
        for (auto text = texts.begin(); text != texts.end(); ++text, ++typed) {
            EXPECT_EQ(text.key(), typed.key());
            // A text is taken as its bare value, because dump() would add quotes. Numbers are
            // dumped: 50 in the analytics line must be the text "50" in the attribution line.
            EXPECT_EQ(text.value().get<std::string>(), typed->is_string() ? typed->get<std::string>() : typed->dump());
        }
    }
}

TEST_F(AnalyticControllerTest, AnIntegerParameterIsTextForAttributionAndTheDebugLineShowsIt) {
    // Must exist before Build, because the expected start line is logged while the components are
    // being added.
    engine::LogCapture log;
    Build();
    EXPECT_TRUE(log.Has("[<color=orange>Analytics</color>] <color=yellow>Test analytics</color>"));
    EXPECT_FALSE(std::filesystem::exists(dir / AnalyticController::ANALYTICS_FILE)) << "the start sends nothing";

    analytics->LogEvent("rate_show", "rate_position", 4);
    // The dumps tell the two files apart: a bare 4 is a number, a quoted "4" is a text.
    EXPECT_EQ(AnalyticsEvents().at(0)["params"]["rate_position"].dump(), "4");
    EXPECT_EQ(AttributionEvents().at(0)["params"]["rate_position"].dump(), R"("4")");
    EXPECT_TRUE(log.Has("[<color=orange>Analytics</color>] <color=yellow>rate_show : {rate_position : 4}</color>"));
    analytics->LogEvent("tutorial_begin");
    EXPECT_TRUE(log.Has("[<color=orange>Analytics</color>] <color=yellow>tutorial_begin : {}</color>"));
}

// Analytics switched off sends nothing; before the service check has succeeded
// the event still goes to attribution, without a debug line; without a root
// controller nothing is sent.
TEST_F(AnalyticControllerTest, TheGuardSendsToTheAnalyticsServiceOnlyWhenItIsUsable) {
    // The three switches of one case, followed by the number of events expected in each file and
    // whether the debug line appears.
    struct Case {
        const char* what;
        bool enabled, withRoot, usable;
        std::size_t analyticsEvents, attributionEvents;
        bool debugLine;
    };
    const std::vector<Case> cases = {
        {"usable", true, true, true, 1, 1, true},
        {"service not yet usable", true, true, false, 0, 1, false},
        {"analytics switched off", false, true, true, 0, 0, false},
        {"no root controller", true, false, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder and its own object in place of the fixture's, so its counts
        // start from zero.
        testing_fs::TempDir folder;
        engine::GameObject* go = engine::GameObject::Create("Root");
        StandInRoot* standIn = c.withRoot ? go->AddComponent<StandInRoot>() : nullptr;
        auto* attributionService = go->AddComponent<AppsFlyerAnalysticController>();
        auto* analyticsService = go->AddComponent<AnalyticController>();
        attributionService->folder = analyticsService->folder = folder.path();
        if (standIn) {
            standIn->attribution = attributionService;
            standIn->usable = c.usable;
        }
        // A static setting shared by the whole program. It is put back right after the one call
        // under test and before any check, so a failing check cannot leave analytics switched off
        // for later tests.
        pw::ConfigGame::EnableAnalytics = c.enabled;
        engine::LogCapture log;
        analyticsService->LogEvent("level_start", "level_name", std::string("1"));
        pw::ConfigGame::EnableAnalytics = true;
        analyticsService->Flush();
        attributionService->Flush();

        EXPECT_EQ(Events(folder / AnalyticController::ANALYTICS_FILE).size(), c.analyticsEvents);
        const std::vector<Json> attributed = Events(folder / AppsFlyerAnalysticController::ATTRIBUTION_FILE);
        ASSERT_EQ(attributed.size(), c.attributionEvents);
        for (const Json& event : attributed) EXPECT_EQ(event["params"].dump(), R"({"level_name":"1"})");
        // The pattern includes the opening colour tag, so it matches the debug line of this event
        // and not just any mention of its name.
        EXPECT_EQ(log.CountContaining("<color=yellow>level_start"), c.debugLine ? 1 : 0);
        // Removes this case's root before the next case. Otherwise an earlier root would still
        // exist in the case that needs none.
        engine::DestroyImmediate(go);
    }
}

TEST_F(AnalyticControllerTest, AFailureWhileSendingIsSwallowedAndTheCallerGoesOn) {
    Build<BrokenAttribution>();
    engine::LogCapture log;
    // The checks below fix the order of sending: the analytics event is recorded first, then
    // attribution throws, and the debug line, which would contain "level_start", is not reached.
    EXPECT_NO_THROW(analytics->LogLevelStart(1));
    EXPECT_EQ(AnalyticsEvents().size(), 1u) << "what was sent before the failure stays sent";
    EXPECT_EQ(log.CountContaining("level_start"), 0) << "no line about the failure";
}

TEST_F(AnalyticControllerTest, RevenueReachesAttributionWithTheKindAsAnExtraParameter) {
    Build();
    // The kind given as second argument must come out last, as "type". The network in the expected
    // line is not an argument of this call, and the value stays a number here instead of becoming
    // a text.
    attribution->LogRevenue("GoogleMobileAdsMediationTestAdapter", "RewardVideo", 0.00125, "USD");
    attribution->SetUninstallToken("secret-token");
    const std::vector<Json> attributed = AttributionEvents();
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_EQ(attributed[0]["name"].get<std::string>(), AppsFlyerAnalysticController::REVENUE_EVENT);
    EXPECT_EQ(attributed[0]["params"].dump(),
              R"({"mediation":"GoogleMobileAdsMediationTestAdapter","network":"GoogleAdMob","value":0.00125,)"
              R"("currency":"USD","type":"RewardVideo"})");
    EXPECT_EQ(attributed[1]["name"].get<std::string>(), AppsFlyerAnalysticController::TOKEN_EVENT);
    // Searches the dump of the whole event, so the token would be found under any key. The next
    // check shows that the component itself still holds it.
    EXPECT_EQ(attributed[1].dump().find("secret-token"), std::string::npos) << "the token is never written";
    EXPECT_EQ(attribution->uninstallToken(), "secret-token");
}

}  // namespace
