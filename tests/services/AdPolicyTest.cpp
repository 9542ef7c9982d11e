// The ad policy and its adapter against the simulated network: which kind is
// prepared, the request-and-wait flow with its one retry and its message, the
// order of a reward and a close, the app-open advertisement on return, the view
// campaigns and the paid impressions.
#include "services/AdsFixture.h"

#include <algorithm>
#include <variant>

#include "common/ButtonAd.h"
#include "common/GameInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace pw::test {
namespace {

// Drives the real ad policy and adapter through a simulated network whose load results a test can
// script, and judges them by load counts, alerts, logged events and a count of paid rewards. A
// request goes from Ask through the policy to the network; the host then steps frames until the
// advertisement shows, is closed and the reward comes back. Build must come first, and Initialise
// follows where a test needs a network that is up. The cases of a table share one fixture, so the
// loops clear the recorders or take fresh baselines before they compare.
class AdPolicyTest : public AdsTest {
protected:
    // Asks for a reward; the returned count goes up each time it is paid.
    std::shared_ptr<int> Ask() {
        // The callback holds its own share of the counter, because the reward is paid frames after
        // this method has returned.
        auto paid = std::make_shared<int>(0);
        ads->ShowRewardAds([paid] { ++*paid; });
        return paid;
    }
    // Watches the advertisement on screen to its end and closes it.
    void WatchAndClose() {
        // A failed assertion leaves just this helper and not the calling test; it does keep the
        // button from being pressed before the advertisement is closable.
        ASSERT_TRUE(RunUntilClosable());
        network->closeButton->Press();
    }
};

// The rule under test is strict: the interstitial kind is prepared when the draw is above 100 -
// rate. At rate 50 the draws 51 to 100 choose it and a draw of 50 still gives the video.
TEST_F(AdPolicyTest, TheRateOfRewardedInterstitialsDecidesTheKindOverSeededDraws) {
    Build();
    constexpr int DRAWS = 2000;
    for (int rate : {0, 50, 100}) {
        SCOPED_TRACE("RateShowRewardInter " + std::to_string(rate));
        ISCONST::RemoteConfig::RateShowRewardInter = rate;
        // Seeding with the same value before both loops makes the second one see the same numbers.
        // The comparison by index holds as long as LoadRewardAds takes exactly one draw per call;
        // an extra draw would shift all later pairs.
        engine::Random::Seed(900 + static_cast<std::uint64_t>(rate));
        std::vector<bool> kinds;
        for (int i = 0; i < DRAWS; ++i) {
            ads->LoadRewardAds();
            kinds.push_back(ads->isUseRewardInter());
        }
        // The same draws again, read straight from the source.
        engine::Random::Seed(900 + static_cast<std::uint64_t>(rate));
        int boundary = 0;
        for (int i = 0; i < DRAWS; ++i) {
            // The upper bound is exclusive, so there are 101 possible values, 0 to 100 with both
            // ends included.
            const int r = engine::Random::Range(0, 101);
            ASSERT_TRUE(r >= 0 && r <= 100);
            EXPECT_EQ(kinds[static_cast<std::size_t>(i)], r > 100 - rate) << "draw " << r;
            // Counts the draws that sit on the limit, the ones where > and >= would give different
            // kinds. Without at least one of them the run could not tell the two rules apart.
            if (r == 100 - rate) ++boundary;
        }
        EXPECT_GT(boundary, 0) << "a draw of exactly 100 - rate came up and prepared the video kind";
        const auto inter = std::count(kinds.begin(), kinds.end(), true);
        // At rate 0 the limit is 100, which no draw can exceed, so the interstitial kind never
        // comes up.
        if (rate == 0) {
            EXPECT_EQ(inter, 0);
        }
        // At rate 100 the limit is 0, so boundary has counted the draws of 0, and those are the
        // ones that still give the video.
        if (rate == 100) {
            EXPECT_EQ(inter, DRAWS - boundary) << "only a draw of 0 keeps the video kind";
        }
    }
}

TEST_F(AdPolicyTest, AWaitingRequestGetsOneRetryAndThenTheMessageOrTheAdvertisement) {
    struct Case {
        const char* name;
        // The results the network gives to the coming loads, in order; loads is how many requests
        // the policy should make in response.
        std::vector<bool> answers;
        int loads;
        bool shown;
    };
    const Case cases[] = {
        {"two failures: one retry, then the message", {false, false}, 2, false},
        {"a failure, then the retry fills", {false, true}, 2, true},
        {"the first load fills", {true}, 1, true},
    };
    Build();
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alerts().clear();
        const int loadsBefore = network->loadsRequested();
        network->ScriptLoads(c.answers);
        auto paid = Ask();
        // Nothing is loaded yet, so the request has to wait instead of showing at once.
        EXPECT_TRUE(ads->IsWaitLoadDoneAndShowReward);
        // A wait can end in two ways, with the advertisement on screen or with the flag dropped
        // after the last failure. Waiting for either lets one loop serve all three cases.
        ASSERT_TRUE(RunUntil([&] { return network->isShowing() || !ads->IsWaitLoadDoneAndShowReward; }));
        // The extra frames give an unwanted third load or a second message time to appear before
        // the counts are compared.
        host.Frames(30);
        EXPECT_EQ(network->loadsRequested() - loadsBefore, c.loads);
        EXPECT_EQ(network->isShowing(), c.shown);
        EXPECT_EQ(Alerts(), c.shown ? std::vector<std::string>{}
                                    : std::vector<std::string>{AdController::ADS_NOT_READY});
        // The close asks for the next one: it fails, so the next case starts with none.
        network->ScriptLoads({false, false});
        if (c.shown) WatchAndClose();
        host.Frames(30);
        EXPECT_EQ(*paid, c.shown ? 1 : 0);
        // An advertisement left over here would be ready for the next request, which would then
        // show it without loading, and the load count of the next case would be wrong.
        ASSERT_FALSE(adapter->IsRewardAdsLoaded());
    }
}

TEST_F(AdPolicyTest, ARewardArrivingWithTheCloseRunsAfterTheCloseHandlerAndAnEarlyCloseRewardsNothing) {
    struct Case {
        const char* name;
        bool watchToTheEnd;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"watched to the end", true, {"closed", "rewarded"}},
        {"closed early", false, {"closed"}},
    };
    Build();
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->LoadRewardAds();
        ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));
        std::vector<std::string> order;
        std::vector<std::uint64_t> frames;
        // Starts at a value no load count can have, so the later check fails if the close callback
        // never ran.
        int loadsAtClose = -1;
        // The callback refers to locals of this pass of the loop while the adapter lives on, which
        // is why it is taken off again at the end of the pass. It reads the load count at the
        // moment of the close, so a count already one higher proves the next request went out
        // before the callback ran.
        adapter->CloseCallback = [&] {
            order.push_back("closed");
            frames.push_back(engine::Time::frameCount());
            loadsAtClose = network->loadsRequested();
        };
        const int loadsBefore = network->loadsRequested();
        ads->ShowRewardAds([&] {
            order.push_back("rewarded");
            frames.push_back(engine::Time::frameCount());
            // An unchanged count shows that no further load was requested between the close and
            // the reward.
            EXPECT_EQ(network->loadsRequested(), loadsAtClose) << "the next one was asked for before the reward";
        });
        ASSERT_TRUE(network->isShowing());
        if (c.watchToTheEnd) {
            WatchAndClose();
        } else {
            host.Frames(3);
            // Closes through the network itself, since the advertisement has not yet run to the
            // point where WatchAndClose would press its button.
            network->Close();
        }
        ASSERT_TRUE(RunUntil([&] { return !order.empty(); }));
        // Leaves room for a late or repeated reward, which would make the recorded order longer
        // than expected.
        host.Frames(5);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(loadsAtClose, loadsBefore + 1) << "the close handler requests the next advertisement";
        // The early close records a single frame, so there is a pair to compare only when the
        // reward was paid.
        if (frames.size() == 2) {
            EXPECT_EQ(frames[0], frames[1]) << "both in the same frame";
        }
        adapter->CloseCallback = nullptr;
    }
}

TEST_F(AdPolicyTest, ARequestWaitingTooLongIsGivenUpWithTheMessageAndALateLoadShowsNothing) {
    // This latency replaces the short one among the fixture's defaults, so that the load outlasts
    // the policy's waiting limit.
    Build("latency=15");
    Initialise();
    auto paid = Ask();
    // The two steps look half a second before the limit and half a second after it: -0.5 + 1.0 =
    // +0.5.
    host.Seconds(AdController::WAIT_TIMEOUT_SECONDS - 0.5);
    EXPECT_TRUE(ads->IsWaitLoadDoneAndShowReward);
    EXPECT_TRUE(Alerts().empty());
    host.Seconds(1.0);
    EXPECT_FALSE(ads->IsWaitLoadDoneAndShowReward);
    EXPECT_EQ(Alerts(), std::vector<std::string>{AdController::ADS_NOT_READY});
    // Giving up ends the wait but not the load, which still completes and leaves an advertisement
    // ready. The frames after it show that its arrival neither opens it nor pays the old request.
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }, 600));
    host.Frames(10);
    EXPECT_FALSE(network->isShowing()) << "nobody waits for it any more";
    EXPECT_EQ(*paid, 0);
}

TEST_F(AdPolicyTest, ARewardedInterstitialPaysItsAskerOnceAndTheNextIsPreparedAfterItsDismissal) {
    Build();
    Initialise();
    ISCONST::RemoteConfig::RateShowRewardInter = 100;
    engine::Random::Seed(3);
    // Even at rate 100 a draw of 0 prepares the video, so the load is repeated until the
    // interstitial kind comes up. The fixed seed makes the number of repeats the same in each run.
    do {
        ads->LoadRewardAds();
    } while (!ads->isUseRewardInter());
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardInterLoaded(); }));
    // Taken after the first one has loaded, so the later + 1 stands for the request made after the
    // dismissal alone.
    const int interLoads = network->loadsRequested(AdFormat::RewardedInterstitial);
    const int views = DataManager::Instance().SaveGameData().NumVideoAdView;
    // The recorder puts this name into its event text, which is how the test sees that the
    // position was passed along.
    root->analytics->AdVideoPositionName = "MoreKeys";
    auto paid = Ask();
    ASSERT_TRUE(network->isShowing());
    EXPECT_EQ(network->showingFormat(), AdFormat::RewardedInterstitial);
    EXPECT_TRUE(GameInfo::IsPauseByShowOtherAds);
    WatchAndClose();
    // Waits for both the payment and the next load, then runs on a little so that a second payment
    // would be noticed.
    ASSERT_TRUE(RunUntil([&] { return *paid > 0 && adapter->IsRewardInterLoaded(); }));
    host.Frames(10);
    EXPECT_EQ(*paid, 1);
    EXPECT_TRUE(root->analytics->IsRewardUseInterAd);
    EXPECT_NE(std::find(Analytics().events.begin(), Analytics().events.end(), "show inter MoreKeys"),
              Analytics().events.end());
    EXPECT_EQ(DataManager::Instance().SaveGameData().NumVideoAdView, views + 1);
    EXPECT_EQ(network->loadsRequested(AdFormat::RewardedInterstitial), interLoads + 1)
        << "its dismissal prepared the next one";
    EXPECT_FALSE(GameInfo::IsPauseByShowOtherAds);
}

TEST_F(AdPolicyTest, ASecondRequestWhileTheFirstWaitsTakesOverItsReward) {
    Build();
    Initialise();
    // One load that fills serves both requests; the later callback replaces the earlier one, so
    // one viewing pays one reward.
    network->ScriptLoads({true});
    auto first = Ask();
    auto second = Ask();
    ASSERT_TRUE(RunUntil([&] { return network->isShowing(); }));
    WatchAndClose();
    host.Frames(10);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
}

TEST_F(AdPolicyTest, WithoutInternetTheMessageComesAtOnceAndTheButtonIsPressableAQuarterSecondLater) {
    Build();
    Initialise();
    root->reachable = false;
    engine::GameObject* go = engine::GameObject::Create("Reward button");
    auto* button = go->AddComponent<engine::Button>();
    auto* buttonAd = go->AddComponent<ButtonAd>();
    // The HUD starts and stops the loading state on the button it was last given, so the button
    // has to be named before the request.
    root->hud->SetButtonAdsTrigger(button);
    host.Frame();
    auto paid = Ask();
    // No frame has passed since the request, so the message must have come from within the call
    // itself.
    EXPECT_EQ(Alerts(), std::vector<std::string>{AdController::ADS_NOT_READY});
    EXPECT_FALSE(ads->IsWaitLoadDoneAndShowReward);
    EXPECT_EQ(network->loadsRequested(), 0);
    EXPECT_FALSE(button->interactable) << "still in its loading state";
    // Checks 0.05 s before the delay ends and 0.05 s after it, which pins the delay down to a
    // tenth of a second.
    host.Seconds(ButtonAd::LOAD_DONE_DELAY - 0.05);
    EXPECT_FALSE(button->interactable);
    host.Seconds(0.1);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(buttonAd->isLoading());
    EXPECT_EQ(*paid, 0);
}

TEST_F(AdPolicyTest, TheAppOpenAdvertisementShowsOnReturnButNotAfterOneOfOurRewardedOnes) {
    Build();
    Initialise();
    AppOpenAdManager& openAds = AppOpenAdManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return openAds.IsAdAvailable(); }));

    // A pause followed by a resume stands for the player leaving the game and coming back.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    ASSERT_TRUE(network->isShowing());
    EXPECT_EQ(network->showingFormat(), AdFormat::AppOpen);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still under it";
    WatchAndClose();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The manager's own showing flag must have dropped as well, or the second half would start
    // with the first advertisement still counted as open.
    ASSERT_TRUE(RunUntil([&] { return openAds.IsAdAvailable() && !openAds.isShowingAd; }))
        << "a fresh one is loaded after the dismissal";
    EXPECT_NE(std::find(Analytics().events.begin(), Analytics().events.end(), "app open shown"),
              Analytics().events.end());

    // An app-open advertisement is ready at this point and the fixture has set the gap to 0, so
    // neither a missing one nor the gap can explain why none appears after the rewarded one.
    ads->LoadRewardAds();
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));
    auto paid = Ask();
    ASSERT_TRUE(network->isShowing());
    EXPECT_TRUE(GameInfo::IsPauseByShowOtherAds);
    WatchAndClose();
    EXPECT_FALSE(network->isShowing()) << "the return from the rewarded one shows no app-open one";
    EXPECT_FALSE(GameInfo::IsPauseByShowOtherAds);
    host.Frames(10);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(*paid, 1);
}

TEST_F(AdPolicyTest, TheAppOpenAdvertisementKeepsItsGapAndExpiresAfterFourHours) {
    struct Case {
        const char* name;
        // The gap required between two showings; the last case sets it to 0 so that the age of the
        // advertisement alone decides.
        int waitSeconds;
        double laterSeconds;
        bool shownAgain;
    };
    const Case cases[] = {
        {"inside the gap", 30, 10.0, false},
        {"after the gap", 30, 31.0, true},
        {"loaded more than four hours ago", 0, AppOpenAdManager::VALID_SECONDS + 1.0, false},
    };
    Build();
    double now = 1000.0;
    AppOpenAdManager& openAds = AppOpenAdManager::Instance();
    // The manager reads its time from this variable, so hours can pass without stepping frames.
    openAds.clock = [&now] { return now; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ISCONST::RemoteConfig::WaitTimeBetweenShowOpenAd = c.waitSeconds;
        now += 1000.0;  // well clear of the case before
        openAds.LoadAd();
        ASSERT_TRUE(RunUntil([&] { return openAds.IsAdAvailable() && !openAds.isShowingAd; }));
        openAds.ShowAdIfAvailable();
        ASSERT_TRUE(network->isShowing());
        WatchAndClose();
        ASSERT_TRUE(RunUntil([&] { return openAds.IsAdAvailable() && !openAds.isShowingAd; }));
        // The clock stood still through the showing and the reload, so this one step sets both the
        // time since the last showing and the age of the loaded advertisement. With a gap of 30,
        // 10 seconds is too early and 31 is enough.
        now += c.laterSeconds;
        const int loads = network->loadsRequested(AdFormat::AppOpen);
        openAds.ShowAdIfAvailable();
        EXPECT_EQ(network->isShowing(), c.shownAgain);
        if (c.laterSeconds > AppOpenAdManager::VALID_SECONDS) {
            EXPECT_EQ(network->loadsRequested(AdFormat::AppOpen), loads + 1) << "a fresh one is asked for instead";
        }
        if (network->isShowing()) WatchAndClose();
        // Lets the load that follows a dismissal or an expiry settle before the next case moves
        // the clock.
        host.Frames(30);
    }
}

TEST_F(AdPolicyTest, EveryFifthViewUpToFiftyLogsItsCampaign) {
    struct Case {
        int videoViews, interViews;
        std::vector<std::string> logged;
    };
    // The counters are the values before the view. 4 becomes 5 and reaches both milestones, 49
    // becomes 50 and is still inside the limit, 54 becomes 55 and is past it. With 6 and 3, the
    // video count of 7 logs nothing, but the total of 7 + 3 = 10 does.
    const Case cases[] = {
        {4, 0, {"campaign_ad_video_view_5", "campaign_ad_total_view_5"}},
        {49, 0, {"campaign_ad_video_view_50", "campaign_ad_total_view_50"}},
        {54, 0, {}},
        {6, 3, {"campaign_ad_total_view_10"}},
        {1, 0, {}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoViews);
        SaveGameData& saved = DataManager::Instance().SaveGameData();
        saved.NumVideoAdView = c.videoViews;
        saved.NumInterAdView = c.interViews;
        Analytics().events.clear();
        GoogleAdMobController::CountView();
        EXPECT_EQ(saved.NumVideoAdView, c.videoViews + 1);
        // Compares whole lists, so the video campaign has to come before the total one and nothing
        // else may be logged.
        EXPECT_EQ(Analytics().events, c.logged);
    }
}

TEST_F(AdPolicyTest, PaidImpressionsReachTheAttributionSinkWithTheirMicros) {
    struct Case {
        const char* name;
        const char* adType;
        const char* network;
        const char* unit;
    };
    const Case cases[] = {
        {"rewarded video", "RewardVideo", "SimulatedMediationAdapter", "test-reward"},
        {"app-open on return", "OpenAd", "Unknown", "test-open"},
    };
    Build("micros=1234567,currency=EUR");
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attribution().revenues.clear();
        Analytics().firebase.clear();
        // An app-open advertisement has no asker: it is brought up by the return to the game,
        // while the rewarded one goes through the policy.
        if (std::string(c.adType) == "OpenAd") {
            ASSERT_TRUE(RunUntil([&] { return AppOpenAdManager::Instance().IsAdAvailable(); }));
            engine::Application::NotifyPause(true);
            engine::Application::NotifyPause(false);
        } else {
            ads->LoadRewardAds();
            ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));
            Ask();
        }
        ASSERT_TRUE(network->isShowing());
        // The payment is reported while the advertisement is up, possibly some frames after it
        // opened, so it is awaited before the close.
        ASSERT_TRUE(RunUntil([&] { return !Attribution().revenues.empty(); }));
        WatchAndClose();
        host.Frames(5);
        ASSERT_EQ(Attribution().revenues.size(), 1u);
        const RecordingAttribution::Revenue& revenue = Attribution().revenues[0];
        EXPECT_EQ(revenue.mediation, c.network);
        EXPECT_EQ(revenue.adType, c.adType);
        // The expected value is divided in float and then widened, as the adapter's is. Dividing
        // in double gives a slightly different number, which this comparison would reject.
        EXPECT_DOUBLE_EQ(revenue.value, static_cast<double>(1234567.0f / 1000000.0f));
        EXPECT_EQ(revenue.currency, "EUR");
        ASSERT_EQ(Analytics().firebase.size(), 1u);
        const auto& sent = Analytics().firebase[0];
        EXPECT_EQ(sent.name, "paid_ad_impression");
        std::vector<std::string> names;
        for (const AnalyticParameter& p : sent.parameters) names.push_back(p.name);
        // The order is part of the check, because the values below are read by position.
        EXPECT_EQ(names, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network", "value"}));
        // std::get throws if the variant holds another type, so these lines check the type of each
        // parameter as well as its value.
        EXPECT_EQ(std::get<std::int64_t>(sent.parameters[0].value), 1234567);
        EXPECT_EQ(std::get<std::string>(sent.parameters[1].value), "EUR");
        EXPECT_EQ(std::get<std::string>(sent.parameters[2].value), "Estimated");
        EXPECT_EQ(std::get<std::string>(sent.parameters[3].value), c.unit);
        EXPECT_EQ(std::get<std::string>(sent.parameters[4].value), c.network);
        EXPECT_DOUBLE_EQ(std::get<double>(sent.parameters[5].value), revenue.value);
    }
}

TEST_F(AdPolicyTest, WithAdsDisabledARewardButtonDoesNothing) {
    Build();
    Initialise();
    // Switched off after the network came up, so the checks show that the switch overrides a
    // finished initialisation: IsInitialized turns false, and the request ends without a load or a
    // message.
    ConfigGame::EnableAds = false;
    auto paid = Ask();
    host.Frames(60);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(network->loadsRequested(), 0);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_EQ(*paid, 0);
}

}  // namespace
}  // namespace pw::test
