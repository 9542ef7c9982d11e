/*
 * Runs a RemoteConfigController through real fetches, from a file or a local HTTP server, and
 * checks which static settings change and which log lines appear. A test chooses the source first,
 * then usually calls FetchAndWait, which starts the controller and ticks the runtime until
 * isFetchDone is set. The fetched texts end up in ConfigGame and ISCONST::RemoteConfig, where the
 * test reads them back, often by comparing two Snapshot maps. Those settings are static and
 * outlive a test, so the fixture resets them on both sides. A setting meant to act as a registered
 * default has to be changed before the controller is initialized.
 */
#include "data/RemoteConfigController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/ConfigGame.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::LogCapture;
using pw::ConfigGame;
using pw::ISCONST;
using pw::RemoteConfigController;
using pw::UnlockRequirement;
using pw::UnlockType;
using testing_http::LocalHttpServer;
using testing_http::Reply;

// Every value the remote configuration can change, as one comparable text.
std::map<std::string, std::string> Snapshot() {
    using C = ConfigGame;
    using R = ISCONST::RemoteConfig;
    // Joins its arguments into one text, so a level order of Level2 and Level1 becomes "2:Level2".
    auto s = [](const auto&... v) { return engine::Str(v...); };
    // Collections go in as their size, two of them with their first element, which is read only
    // after an empty check. Equal snapshots therefore do not prove equal contents; tests that care
    // about the elements compare the collection itself.
    std::map<std::string, std::string> out = {
        {"LastestVersionCode", s(C::LastestVersionCode)},
        {"RateShowRewardInter", s(R::RateShowRewardInter)},
        {"LevelStartForShowInterAd", s(R::LevelStartForShowInterAd)},
        {"ShowInterBetweenStage", s(C::ShowInterBetweenStage)},
        {"StageConditions", s(C::StageConditions.size())},
        {"ShowInterWhenClickButton", s(R::ShowInterWhenClickButton)},
        {"WaitTimeBetweenShowInterAd", s(R::WaitTimeBetweenShowInterAd)},
        {"WaitTimeAfterShowVideoAd", s(R::WaitTimeAfterShowVideoAd)},
        {"WaitTimeBetweenShowOpenAd", s(R::WaitTimeBetweenShowOpenAd)},
        {"FirstLevelShowRate", s(R::FirstLevelShowRate)},
        {"NumberLevelBetweenShowRate", s(R::NumberLevelBetweenShowRate)},
        {"EnableGDPR", s(R::EnableGDPR)},
        {"GemGiftFirstOpen", s(C::GemGiftFirstOpen)},
        {"GemWinLevel", s(C::GemWinLevel)},
        {"MultipleGetGemAfterWatchVideoAd", s(C::MultipleGetGemAfterWatchVideoAd)},
        {"GemByWatchAd", s(C::GemByWatchAd)},
        {"GemSpendForHint", s(C::GemSpendForHint)},
        {"EnableMoneyInGame", s(C::EnableMoneyInGame)},
        {"LevelForShowHome", s(C::LevelForShowHome)},
        {"DelayShowUIWin", s(C::DelayShowUIWin)},
        {"LevelStartCheckInternet", s(C::LevelStartCheckInternet)},
        {"CheckOnlyInternetReachAbility", s(C::CheckOnlyInternetReachAbility)},
        {"MinCoin", s(C::MinCoin)},
        {"MaxCoin", s(C::MaxCoin)},
        {"GrandPrizePercent", s(C::GrandPrizePercent)},
        {"GrandPrizePercentIncreasePerAds", s(C::GrandPrizePercentIncreasePerAds)},
        {"SaveMeCountDown", s(C::SaveMeCountDown)},
        {"SaveMeByAd", s(C::SaveMeByAd)},
        {"NumberDieForShowSkip", s(C::NumberDieForShowSkip)},
        {"DefaultFreeSkin", C::DefaultFreeSkin},
        {"GetPrizeConfigs", s(C::GetPrizeConfigs.size(), ":", C::GetPrizeConfigs.empty() ? 0 : C::GetPrizeConfigs[0])},
        {"EnableCrossAdVideo", s(C::EnableCrossAdVideo)},
        {"CrossAdVideoRateProduct", s(C::CrossAdVideoRateProduct.size())},
        {"NumberLevelForStartShowCrossAdVideo", s(C::NumberLevelForStartShowCrossAdVideo)},
        {"EnableCrossAdScroll", s(C::EnableCrossAdScroll)},
        {"ListItemCrossAdScroll", s(C::ListItemCrossAdScroll.size())},
        {"LevelOrderList", s(C::LevelOrderList.size(), ":", C::LevelOrderList.empty() ? std::string() : C::LevelOrderList[0])},
        {"LevelSpecialDic", s(C::LevelSpecialDic.size())},
        {"LevelDifficultDic", s(C::LevelDifficultDic.size())},
    };
    // Skin rules are recorded one by one, so a changed, added or removed rule makes two snapshots
    // differ. The prefix keeps skin ids apart from the setting names above.
    for (const auto& [id, rule] : C::SkinConfig) out["Skin " + id] = s(static_cast<int>(rule.type), "/", rule.value);
    return out;
}

// Gives a test its own service, runtime, controller and log capture, with the shared static
// settings back at their compiled values.
class RemoteConfigControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Leaves no callback queued by an earlier test to run during this test's ticks.
        engine::MainThreadQueue::Drain();
        // The reset has to precede AddComponent: a controller created while EnableRemoteConfig is
        // false counts its fetch as done at once.
        ConfigGame::ResetToDefaults();
        ISCONST::ResetToDefaults();
        // Two seconds is well inside the ten that FetchAndWait allows, so an unanswered request
        // ends as a fetch error and not as a failed wait.
        service.SetFetchTimeout(2.0);
        controller = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigController>();
        controller->SetService(&service);
    }
    // Resets again so that later tests in the same process, from other fixtures too, do not see
    // values fetched here.
    void TearDown() override {
        ConfigGame::ResetToDefaults();
        ISCONST::ResetToDefaults();
        engine::Log::SetEcho(true);
    }

    // A file:// source holding `values` (JSON object of key -> text).
    void UseFile(const nlohmann::json& values) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the service learns of the file.
        std::ofstream(tmp / "remote.json") << values.dump();
        service.SetSource(engine::HttpClient::FileUrl(tmp / "remote.json"));
    }

    // Registers the defaults, fetches and waits (frame by frame) until the fetch has ended.
    void FetchAndWait() {
        // The source must already be set on the service, unless the test wants the one from the
        // settings.
        controller->InitializeFirebase();
        // The deadline uses real time because the fetch does; a controller that never finishes
        // fails the test instead of hanging it.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!controller->isFetchDone && std::chrono::steady_clock::now() < end) {
            rt.Tick(1.0 / 60.0);
            // A tick advances game time by 1/60 s however little real time has passed. The short
            // sleep gives the fetch time to progress without a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion returns only from this helper; the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(controller->isFetchDone);
    }

    // Members are destroyed in reverse order: the log capture first, then the runtime, then the
    // service and the folder. The controller keeps a pointer to the service, so the service has to
    // stay declared before the runtime.
    testing_fs::TempDir tmp;
    engine::RemoteConfigService service;
    engine::Runtime rt;
    RemoteConfigController* controller = nullptr;
    LogCapture log;
};

// A narrated first case: the service defines nothing, so every value reads back its
// registered default, and only the version code (registered as 0) changes.
TEST_F(RemoteConfigControllerTest, WithNoRemoteValuesOnlyTheVersionCodeChanges) {
    // Both are set before the fetch, because the registered defaults are taken from the current
    // values. If compiled values were registered instead, the comparison below would show these
    // two changing.
    ISCONST::RemoteConfig::FirstLevelShowRate = 3;  // as the build settings left it
    ISCONST::RemoteConfig::EnableGDPR = true;
    auto before = Snapshot();
    UseFile(nlohmann::json::object());
    FetchAndWait();

    auto after = Snapshot();
    EXPECT_EQ(after.at("LastestVersionCode"), "0");
    // Puts back the one expected difference, so that a single comparison covers all the other
    // settings.
    after["LastestVersionCode"] = before.at("LastestVersionCode");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(controller->isPending);
    // The count of exactly one also catches a routine that runs twice. The GRANDPRIZE lines show
    // that the config routine got past the point where an unreadable value would have ended it.
    for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                             "No Config Special", "No Config Difficult", "No Config Skins",
                             "GRANDPRIZE PERCENT: 1", "GRANDPRIZE PERCENT  INC: 30", "list item scroll ad: "}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    EXPECT_EQ(log.Count("No Config Order"), 0) << "the compiled order is kept";
    EXPECT_EQ(log.CountContaining("Remote data loaded and ready (last fetch time "), 1);
}

TEST_F(RemoteConfigControllerTest, TheDefaultsAreRegisteredInTheirOrderFromTheCurrentValues) {
    // Changed before initialization, so reading them back from the service shows that defaults
    // come from the live settings.
    ConfigGame::DefaultFreeSkin = "cowboy";
    ISCONST::RemoteConfig::RateShowRewardInter = 40;
    UseFile(nlohmann::json::object());
    controller->InitializeFirebase();
    // One frame is enough for the defaults to be registered. The fetch need not finish, since the
    // source defines no values that could replace them.
    rt.Tick(1.0 / 60.0);
    // This is the order of registration, which differs from the order in which values are applied:
    // enable_gdpr stands after gem_win_level here, yet is applied before it, as the test with the
    // unreadable gem reward shows.
    const std::vector<std::string> order = {
        "latest_version_code", "rate_show_inter_reward", "first_time_show_inter", "show_inter_between_stage",
        "stage_conditions", "show_inter_when_click_button", "inter_frequency", "inter_video_frequency",
        "open_ads_frequency", "first_level_show_rate", "frequency_level_show_rate", "gem_gift_first_open",
        "gem_win_level", "multiple_gem_watch_ad_level", "gem_by_watch_ad", "gem_spend_for_hint", "level_show_home",
        "enable_gdpr", "enable_money_in_game", "delay_show_ui_win", "number_die_for_show_skip", "save_me_countdown",
        "save_me_by_ad", "enable_cross_ad_video", "cross_ad_video_rate_product",
        "number_level_for_start_show_cross_ad_video", "enable_cross_ad_scroll", "cross_ad_scroll_list_item",
        "level_start_check_internet", "check_only_internet_reach_ability", "level_order", "level_special",
        "level_difficult", "skin_configs", "default_free_skin", "get_prize_configs", "min_chest_coin",
        "max_chest_coin", "grand_prize_percent", "grand_prize_percent_inc_per_ads"};
    EXPECT_EQ(service.Keys(), order);
    EXPECT_EQ(service.GetString("latest_version_code"), "0");
    EXPECT_EQ(service.GetString("default_free_skin"), "cowboy");
    EXPECT_EQ(service.GetString("rate_show_inter_reward"), "40");
    EXPECT_EQ(service.GetString("delay_show_ui_win"), "3");
    EXPECT_EQ(service.GetString("level_order"), "");
    EXPECT_EQ(log.Count("RemoteConfig configured and ready!"), 1);

    controller->DisplayAllKeys();
    const auto& entries = log.entries();
    // The capture already holds lines from the start-up, so the header is searched for and the
    // keys are counted from it.
    auto header = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "Current Keys:"; });
    ASSERT_NE(header, entries.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Checked before the entry is read, as a short listing would otherwise run past the end.
        // With 40 keys the last round needs header + 40 to exist.
        ASSERT_LT(header + 1 + i, entries.end());
        EXPECT_EQ((header + 1 + i)->text, "    " + order[i]);
    }
}

TEST_F(RemoteConfigControllerTest, ALevelOrderOfTwoScenesReplacesTheList) {
    LocalHttpServer server([](const std::string&, int) {
        // The value is a text that itself holds JSON, so it is parsed twice: the reply gives the
        // text ["Level2","Level1"], and that text gives the list.
        return Reply{200, R"({"level_order":"[\"Level2\",\"Level1\"]"})", {}};
    });
    service.SetSource(server.Url("/remote"));
    FetchAndWait();
    EXPECT_EQ(ConfigGame::LevelOrderList, (std::vector<std::string>{"Level2", "Level1"}));
    EXPECT_EQ(log.Count("No Config Order"), 0);
    EXPECT_EQ(log.Count("Init Level Manager: [\"Level2\",\"Level1\"]"), 1);
}

// The guard of InitLevelManager ends it at the unreadable order: the order stays
// emptied and the two later collections are not touched; skins still apply.
TEST_F(RemoteConfigControllerTest, ALevelOrderThatIsNotJsonEmptiesTheOrderAndStopsThatRoutineOnly) {
    // The special and difficult levels are readable on purpose: they stay empty because the
    // routine ended before them, not because of their own content. The skin rule and gem reward
    // belong to other routines and show that those still run.
    UseFile({{"level_order", "Level1, Level2"},
             {"level_special", R"({"Level3":"b"})"},
             {"level_difficult", R"({"Level3":[1,2]})"},
             {"skin_configs", R"({"cowboy":{"type":1,"value":0}})"},
             {"gem_win_level", "70"}});
    FetchAndWait();
    EXPECT_TRUE(ConfigGame::LevelOrderList.empty());
    EXPECT_TRUE(ConfigGame::LevelSpecialDic.empty());
    EXPECT_TRUE(ConfigGame::LevelDifficultDic.empty());
    EXPECT_EQ(log.Count("No Config Order"), 0);
    EXPECT_EQ(log.CountContaining("InitLevelManager stopped"), 1);
    // The raw text is logged even though it cannot be parsed.
    EXPECT_EQ(log.Count("Init Level Manager: Level1, Level2"), 1);
    EXPECT_EQ(ConfigGame::GemWinLevel, 70);
    EXPECT_EQ(*ConfigGame::SkinConfig.Find("cowboy"), (UnlockRequirement{UnlockType::Video, 0}));
}

TEST_F(RemoteConfigControllerTest, ASkinRuleForSquidOnlyChangesSquid) {
    UseFile({{"skin_configs", R"({"squid":{"type":0,"value":300}})"}});
    // A copy, taken before the fetch, since the fetch edits the static collection in place.
    auto before = ConfigGame::SkinConfig;
    FetchAndWait();
    // The size stays at the 18 compiled rules because a known id has its rule replaced, not added
    // again.
    ASSERT_EQ(ConfigGame::SkinConfig.size(), 18u);
    for (const auto& [id, rule] : ConfigGame::SkinConfig) {
        if (id == "squid") {
            EXPECT_EQ(rule, (UnlockRequirement{UnlockType::Gold, 300}));
        } else {
            EXPECT_EQ(rule, *before.Find(id)) << id;
        }
    }
    EXPECT_EQ(ConfigGame::SkinConfig.begin()->first, "squid") << "an existing id keeps its place";
    EXPECT_EQ(log.Count("Skin squid has custom config: Type Gold, price 300"), 1);
}

TEST_F(RemoteConfigControllerTest, SkinRulesAcceptTypeNamesAndAddNewIdsAtTheEnd) {
    // A type may be given by name or by number, and a missing value reads as 0.
    UseFile({{"skin_configs", R"({"robot":{"type":"Video","value":0},"devil":{"type":1}})"}});
    FetchAndWait();
    // Two rules arrive but the size grows only from 18 to 19, because devil already has a rule and
    // robot is new.
    ASSERT_EQ(ConfigGame::SkinConfig.size(), 19u);
    EXPECT_EQ((ConfigGame::SkinConfig.end() - 1)->first, "robot");
    EXPECT_EQ(*ConfigGame::SkinConfig.Find("devil"), (UnlockRequirement{UnlockType::Video, 0}));
    EXPECT_EQ(log.Count("Skin robot has custom config: Type Video, price 0"), 1);
}

// Keys 1 to 13 of InitConfigGame come before "gem_win_level"; they apply, the rest
// of that routine does not, and the two later routines still run.
TEST_F(RemoteConfigControllerTest, AGemRewardThatIsNotANumberStopsTheConfigRoutineThere) {
    // The order in this list does not matter: nlohmann::json sorts object keys, so
    // default_free_skin is written before gem_win_level and is still not applied. What counts is
    // the order in which the controller reads the keys.
    UseFile({{"latest_version_code", "7"},
             {"rate_show_inter_reward", "25"},
             {"first_time_show_inter", "4"},
             {"show_inter_between_stage", "true"},
             {"stage_conditions", R"({"1":2,"3":4})"},
             {"show_inter_when_click_button", "true"},
             {"inter_frequency", "45"},
             {"inter_video_frequency", "46"},
             {"open_ads_frequency", "47"},
             {"first_level_show_rate", "5"},
             {"frequency_level_show_rate", "6"},
             {"enable_gdpr", "true"},
             {"gem_gift_first_open", "200"},
             {"gem_win_level", "fifty"},
             {"gem_by_watch_ad", "999"},
             {"save_me_countdown", "9"},
             {"default_free_skin", "ninja02"},
             {"level_order", R"(["Level9"])"},
             {"skin_configs", R"({"squid":{"type":0,"value":300}})"}});
    FetchAndWait();
    using R = ISCONST::RemoteConfig;
    EXPECT_EQ(ConfigGame::LastestVersionCode, 7);
    EXPECT_EQ(R::RateShowRewardInter, 25);
    EXPECT_EQ(R::LevelStartForShowInterAd, 4);
    EXPECT_TRUE(ConfigGame::ShowInterBetweenStage);
    // JSON object keys are always text, so "1" and "3" have to be converted to integers here.
    EXPECT_EQ(ConfigGame::StageConditions, (pw::OrderedMap<int, int>{{1, 2}, {3, 4}}));
    EXPECT_TRUE(R::ShowInterWhenClickButton);
    EXPECT_EQ(R::WaitTimeBetweenShowInterAd, 45);
    EXPECT_EQ(R::WaitTimeAfterShowVideoAd, 46);
    EXPECT_EQ(R::WaitTimeBetweenShowOpenAd, 47);
    EXPECT_EQ(R::FirstLevelShowRate, 5);
    EXPECT_EQ(R::NumberLevelBetweenShowRate, 6);
    EXPECT_TRUE(R::EnableGDPR);
    EXPECT_EQ(ConfigGame::GemGiftFirstOpen, 200);

    // The unreadable text leaves the compiled 50 in place. The settings after it had readable
    // values in the source, such as 999 for GemByWatchAd, so their compiled values show where the
    // routine ended.
    EXPECT_EQ(ConfigGame::GemWinLevel, 50);
    EXPECT_EQ(ConfigGame::GemByWatchAd, 150);
    EXPECT_EQ(ConfigGame::SaveMeCountDown, 5);
    EXPECT_EQ(ConfigGame::DefaultFreeSkin, "baseball");
    EXPECT_EQ(log.CountContaining("GRANDPRIZE PERCENT"), 0);
    EXPECT_EQ(log.CountContaining("InitConfigGame stopped"), 1);

    EXPECT_EQ(ConfigGame::LevelOrderList, std::vector<std::string>{"Level9"});
    EXPECT_EQ(*ConfigGame::SkinConfig.Find("squid"), (UnlockRequirement{UnlockType::Gold, 300}));
    // A routine that ends early does not make the fetch a failure; the load is still reported
    // once.
    EXPECT_EQ(log.CountContaining("Remote data loaded and ready"), 1);
}

TEST_F(RemoteConfigControllerTest, EveryKindOfValueIsReadAsItsFormatSays) {
    // Most values are texts, but level_order is given as a real JSON array; both forms are
    // accepted.
    UseFile({{"delay_show_ui_win", "2.5"},
             {"default_free_skin", ""},
             {"check_only_internet_reach_ability", "false"},
             {"latest_version_code", "4294967298"},  // 2^32 + 2: narrowed to 32 bits
             {"get_prize_configs", "[0.25, 0.75]"},
             {"cross_ad_video_rate_product", "[3,1]"},
             {"cross_ad_scroll_list_item", R"([{"package_name":"com.example.a","icon_url":"https://example.com/a.png"}])"},
             {"level_special", R"({"Level3":"b"})"},
             {"level_difficult", R"({"Level3":[1,2]})"},
             {"level_order", nlohmann::json::array({"Level1", "Level3"})}});
    FetchAndWait();
    // Exact comparison works because 2.5, like 0.25 and 0.75 below, has an exact binary form.
    EXPECT_EQ(ConfigGame::DelayShowUIWin, 2.5f);
    EXPECT_EQ(ConfigGame::DefaultFreeSkin, "");
    EXPECT_FALSE(ConfigGame::CheckOnlyInternetReachAbility);
    EXPECT_EQ(ConfigGame::LastestVersionCode, 2);
    EXPECT_EQ(ConfigGame::GetPrizeConfigs, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(ConfigGame::CrossAdVideoRateProduct, (std::vector<int>{3, 1}));
    ASSERT_EQ(ConfigGame::ListItemCrossAdScroll.size(), 1u);
    EXPECT_EQ(ConfigGame::ListItemCrossAdScroll[0].packageName, "com.example.a");
    EXPECT_EQ(ConfigGame::ListItemCrossAdScroll[0].iconUrl, "https://example.com/a.png");
    EXPECT_EQ(*ConfigGame::LevelSpecialDic.Find("Level3"), "b");
    EXPECT_EQ(*ConfigGame::LevelDifficultDic.Find("Level3"), (std::vector<int>{1, 2}));
    EXPECT_EQ(ConfigGame::LevelOrderList, (std::vector<std::string>{"Level1", "Level3"}));
    EXPECT_EQ(log.CountContaining("stopped"), 0);
}

TEST_F(RemoteConfigControllerTest, AnUnreadablePrizeListIsLeftEmptyAndEndsTheRoutine) {
    // The first element is readable and the second is not. The result is an empty list, not one
    // holding just 0.5.
    UseFile({{"get_prize_configs", "[0.5, \"half\"]"}, {"enable_cross_ad_video", "true"}});
    FetchAndWait();
    EXPECT_TRUE(ConfigGame::GetPrizeConfigs.empty());
    // The source says true, so false shows that the routine ended before reading this key.
    EXPECT_FALSE(ConfigGame::EnableCrossAdVideo);
    EXPECT_EQ(ConfigGame::DefaultFreeSkin, "baseball");
}

// Another fetch still running when this one reports: done, pending, nothing applied.
TEST_F(RemoteConfigControllerTest, APendingFetchEndsTheWaitWithoutApplyingValues) {
    // The first request, index 0, is answered with a usable value; later ones are held open, so a
    // second fetch is still running when the first reports.
    LocalHttpServer server([](const std::string&, int index) {
        Reply r{200, R"({"gem_win_level":"99"})", {}};
        if (index > 0) r.neverAnswer = true;
        return r;
    });
    service.SetSource(server.Url());
    controller->InitializeFirebase();
    rt.Tick(1.0 / 60.0);  // the defaults are taken and the first fetch starts
    // Called before another frame runs, so the second fetch is under way before the first result
    // is handled.
    controller->FetchDataAsync();
    // Waits by hand, because FetchAndWait would initialize the controller a second time.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!controller->isFetchDone && std::chrono::steady_clock::now() < end) {
        rt.Tick(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(controller->isFetchDone);
    EXPECT_TRUE(controller->isPending);
    EXPECT_EQ(log.Count("Latest Fetch call still pending."), 1);
    // The first answer carried 99, so 50 shows that its values were held back.
    EXPECT_EQ(ConfigGame::GemWinLevel, 50);
    EXPECT_EQ(log.CountContaining("Remote data loaded"), 0);
}

TEST_F(RemoteConfigControllerTest, AServerThatNeverAnswersEndsByTimeoutAndStillCountsAsDone) {
    LocalHttpServer server([](const std::string&, int) {
        Reply r;
        r.neverAnswer = true;
        return r;
    });
    service.SetSource(server.Url());
    // Shorter than the fixture's two seconds, only to keep the test quick.
    service.SetFetchTimeout(0.3);
    auto before = Snapshot();
    FetchAndWait();
    EXPECT_EQ(log.Count("Fetch encountered an error."), 1);
    EXPECT_EQ(log.Count("Fetch failed for unknown reason"), 1);
    EXPECT_FALSE(controller->isPending);
    // Even the version code is unchanged, whereas a successful fetch without values sets it to 0.
    // A failed fetch applies not even the registered defaults.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RemoteConfigControllerTest, AThrottledFetchLogsTheEndTimeAndChangesNothing) {
    // Status 429 with Retry-After asks the client to wait 600 seconds, which the controller
    // reports as throttling and not as an unknown failure.
    LocalHttpServer server([](const std::string&, int) { return Reply{429, "", {{"Retry-After", "600"}}}; });
    service.SetSource(server.Url());
    auto before = Snapshot();
    FetchAndWait();
    // Only the start of the line is matched, since the end time depends on the clock.
    EXPECT_EQ(log.CountContaining("Fetch throttled until "), 1);
    EXPECT_EQ(log.Count("Fetch failed for unknown reason"), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RemoteConfigControllerTest, WithRemoteConfigDisabledTheFetchCountsAsDoneAtCreation) {
    // Has to be set before the component is created, as the flag takes effect then. The fixture's
    // controller was created earlier, with the flag on, and so is not loaded yet.
    ConfigGame::EnableRemoteConfig = false;
    auto* other = engine::GameObject::Create("Other")->AddComponent<RemoteConfigController>();
    EXPECT_TRUE(other->isFetchDone);
    EXPECT_TRUE(other->IsLoaded());
    EXPECT_FALSE(controller->IsLoaded());
    controller->SetFetchDone(true);
    EXPECT_TRUE(controller->IsLoaded());
}

// The game's own embedded source, as shipped, fetched through the settings.
TEST_F(RemoteConfigControllerTest, TheEmbeddedSourceFromTheSettingsIsReadable) {
    const char* assets = std::getenv("PLANKWALK_ASSETS");
    if (!assets) GTEST_SKIP() << "PLANKWALK_ASSETS is set when CTest runs this";
    // Set before the fetch, because this test gives the service no source and the controller takes
    // it from the settings.
    pw::ISSettings::SetAssetsDirectory(assets);
    FetchAndWait();
    EXPECT_EQ(service.source(), pw::ISSettings::RemoteConfigSourceUrl());
    EXPECT_EQ(log.Count("Fetch completed successfully!"), 1);
    // The registered default is 0, so 1 can only have come from the fetched file.
    EXPECT_EQ(ConfigGame::LastestVersionCode, 1);
    EXPECT_EQ(log.CountContaining("stopped"), 0);
    // The directory is static and TearDown does not clear it. The checks above are non-fatal, so
    // this line is reached even when one of them fails.
    pw::ISSettings::SetAssetsDirectory("");
}

}  // namespace
