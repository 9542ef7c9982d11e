/*
 * Runs the reward request from button press to payout, and the app-open advertisement on return to
 * the foreground. A request shows a loaded advertisement at once; otherwise it starts a load and
 * parks its callback in RewardCloseCallback. IsWaitLoadDoneAndShowReward together with that
 * callback marks a live wait, which ends by a load report from the adapter, by the timeout in
 * Update or by SetResetWaitShowReward. Whoever ends the wait lowers the flag, so a late report
 * finds nothing to act on. The root's services are looked up at each use and may be absent.
 */
#include "services/ads/AdController.h"

#include <exception>

#include "common/GameInfo.h"
#include "common/IAnalyticController.h"
#include "common/IAppsFlyerAnalysticController.h"
#include "common/IPopupController.h"
#include "common/IRootController.h"
#include "common/IUIGameController.h"
#include "data/ConfigGame.h"
#include "data/ISCONST.h"
#include "data/PLUGIN_ID.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/GoogleAdMobController.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

IRootController* Root() { return BaseController::MainController(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

IAnalyticController* Analytics() {
    IRootController* root = Root();
    return root ? root->Analytics() : nullptr;
}

IUIGameController* Hud() {
    IRootController* root = Root();
    return root ? root->Hud() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

void AdController::Awake() {
    IAdController::Awake();
    if (!GoogleAdMobController) GoogleAdMobController = gameObject().GetComponentInChildren<pw::GoogleAdMobController>(true);
    // The listener holds a Ref rather than a bare this, and looks it up on each event, so an event
    // that arrives after this object is gone does nothing.
    engine::Ref<AdController> self(this);
    _pauseListener = engine::Application::pauseChanged().Add([self](bool paused) {
        if (AdController* ads = self.Get()) ads->OnApplicationPause(paused);
    });
    _listening = true;
}

void AdController::Start() {
    IAdController::Start();
    if (!ConfigGame::EnableAds) return;
    AppOpenAdManager& openAds = AppOpenAdManager::Instance();
    openAds.LoadAd();
    // These two callbacks capture nothing and find the analytics service when they fire, so they
    // don't depend on this controller still existing; PaidCallback below does, and goes through a
    // Ref.
    openAds.CloseCallback = [] {
        if (IAnalyticController* analytics = Analytics()) analytics->LogAppOpenShowAd(true);
    };
    openAds.ShowFailCallback = [] {
        if (IAnalyticController* analytics = Analytics()) analytics->LogAppOpenShowAd(false);
    };
    engine::Ref<AdController> self(this);
    openAds.PaidCallback = [self](const AdValue& value) {
        if (AdController* ads = self.Get()) ads->HandleOnPaidOpenAd(value);
    };
}

void AdController::Update() {
    IAdController::Update();
    // Both halves are needed: the flag alone is also raised for a moment inside ShowRewardAds, and
    // a callback may remain after its wait has ended.
    if (!IsWaitLoadDoneAndShowReward || !RewardCloseCallback) return;
    // Unscaled time keeps the limit in real seconds even if the game's time scale is changed or
    // zero. A wait begun at 42.0 is given up in the first update at 52.0 or later.
    if (engine::Time::unscaledTime() - _waitStarted < WAIT_TIMEOUT_SECONDS) return;
    Log::Info("AdController: no advertisement loaded in time; the request is given up");
    // Lowered before the player is told, so the message appears once and an advertisement that
    // loads later is kept, not shown unasked.
    IsWaitLoadDoneAndShowReward = false;
    StopLoading();
    ShowAdsNotReady();
}

void AdController::OnDestroy() {
    // The flag, not the handle's value, tells whether Awake registered a listener; clearing it
    // makes a repeated call harmless to the event.
    if (_listening) {
        engine::Application::pauseChanged().Remove(_pauseListener);
        _listening = false;
    }
    IAdController::OnDestroy();
}

pw::GoogleAdMobController* AdController::Adapter() const { return GoogleAdMobController.Get(); }

// ---------------------------------------------------------------- start-up

void AdController::InitAds() {
    if (!ConfigGame::EnableAds) return;
    pw::GoogleAdMobController* adapter = Adapter();
    if (!adapter) {
        Log::Error("AdController: no ad network adapter among its children");
        return;
    }
    // Consent goes to the adapter and the partners before the network is started, so
    // initialisation already runs with it in place.
    adapter->SetConsent(true);
    SetGDPR();
    adapter->InitAdmob();
}

// Replaces the list instead of appending, so calling it again still leaves one entry per partner.
void AdController::SetGDPR() {
    // The mediation partners of the simulated network take consent in the three
    // shapes real partners use: a map, a consent string, or a flag.
    _consentCalls = {
        "MapPartner: gdpr_consent_available=true, gdpr=1",
        "StringPartner: 1",
        "FlagPartner: true",
    };
    for (const std::string& call : _consentCalls) Log::Info(Str("Consent: ", call));
}

bool AdController::IsInitialized() const {
    const pw::GoogleAdMobController* adapter = Adapter();
    return ConfigGame::EnableAds && adapter && adapter->IsInitialized();
}

// ---------------------------------------------------------------- preparing

void AdController::LoadRewardAds() {
    if (!ConfigGame::EnableAds) return;
    pw::GoogleAdMobController* adapter = Adapter();
    if (!adapter) return;
    const int r = engine::Random::Range(0, 101);
    // With a rate of 30 the draws 71 to 100 pick the interstitial, 30 of the 101 values. A rate of
    // 0 never picks it, since r cannot exceed 100; a rate of 100 still leaves r = 0 to the video.
    if (r > 100 - ISCONST::RemoteConfig::RateShowRewardInter) {
        adapter->RequestAndLoadRewardedInterstitialAd();
        // Remembered because ShowRewardAds later asks for the kind that was prepared here, and not
        // for whichever happens to be loaded.
        _isUseRewardInter = true;
    } else {
        adapter->RequestAndLoadRewardedAd();
        _isUseRewardInter = false;
    }
}

void AdController::ReloadRewardAndInterAds() {
    if (!ConfigGame::EnableAds) return;
    pw::GoogleAdMobController* adapter = Adapter();
    if (adapter && !adapter->IsRewardAdsLoaded()) adapter->RequestAndLoadRewardedAd();
}

// ---------------------------------------------------------------- the reward request

void AdController::ShowRewardAds(std::function<void()> closeCallback) {
    if (!ConfigGame::EnableAds) return;
    // Raised before the branches because the waiting path stores the callback and start time but
    // relies on this flag being set already. The paths that do not wait lower it again and stop
    // the loading display.
    IsWaitLoadDoneAndShowReward = true;
    StartLoading();
    if (_isUseRewardInter) {
        ShowRewardInterAds(std::move(closeCallback));
    } else {
        ShowRewardVideoAds(std::move(closeCallback));
    }
}

void AdController::ShowRewardInterAds(std::function<void()> closeCallback) {
    pw::GoogleAdMobController* adapter = Adapter();
    if (adapter && adapter->IsRewardInterLoaded()) {
        // An earlier request may still be waiting; dropping its callback means the advertisement
        // shown now pays the new asker alone.
        RewardCloseCallback = nullptr;
        IsWaitLoadDoneAndShowReward = false;
        StopLoading();
        // The callback is captured by value since the reward can come long after this call has
        // returned.
        adapter->ShowRewardedInterstitialAd([closeCallback] { HandleWhenRewardAds(closeCallback); });
        return;
    }
    HandleWhenRewardAdNotLoaded(std::move(closeCallback));
}

void AdController::ShowRewardVideoAds(std::function<void()> closeCallback) {
    pw::GoogleAdMobController* adapter = Adapter();
    if (adapter && adapter->IsRewardAdsLoaded()) {
        RewardCloseCallback = nullptr;
        IsWaitLoadDoneAndShowReward = false;
        StopLoading();
        adapter->ShowRewardAds([closeCallback] { HandleWhenRewardAds(closeCallback); }, nullptr);
        return;
    }
    HandleWhenRewardAdNotLoaded(std::move(closeCallback));
}

// Chooses between waiting and giving up. With the internet reachable it starts a load and returns
// with the loading display still running; without it, or without a root, the player is told
// immediately.
void AdController::HandleWhenRewardAdNotLoaded(std::function<void()> closeCallback) {
    IRootController* root = Root();
    if (root && root->CheckInternetReachable()) {
        // This draws the kind afresh, so the wait may be for a different kind than the one just
        // found missing.
        LoadRewardAds();
        // One request waits at a time: a second press replaces the first callback and restarts the
        // timeout.
        RewardCloseCallback = std::move(closeCallback);
        _waitStarted = engine::Time::unscaledTime();
        return;
    }
    ShowAdsNotReady();
    IsWaitLoadDoneAndShowReward = false;
    StopLoading();
}

void AdController::HandleWhenRewardAds(const std::function<void()>& closeCallback) {
    if (closeCallback) closeCallback();
}

// Cancels the wait but not the load, which may still complete and stay available. If
// ReShowRewardAds already has an advertisement up, its reward then finds no callback and runs
// nothing.
void AdController::SetResetWaitShowReward() {
    RewardCloseCallback = nullptr;
    IsWaitLoadDoneAndShowReward = false;
}

void AdController::HandleLoadRewardAdsSuccess() {
    StopLoading();
    if (IsWaitLoadDoneAndShowReward && RewardCloseCallback) {
        // Lowered before showing, so the timeout in Update cannot fire while the advertisement is
        // on screen. The callback stays stored, for ReShowRewardAds to take when the reward is
        // earned.
        IsWaitLoadDoneAndShowReward = false;
        ReShowRewardAds();
    }
}

void AdController::HandleLoadRewardAdsFail(int code) {
    StopLoading();
    // A failed load matters to the player just when a request is waiting; preparing in the
    // background fails without a message.
    if (IsWaitLoadDoneAndShowReward && RewardCloseCallback) {
        Log::Info(Str("AdController: the rewarded advertisement could not be loaded (", code, ")"));
        IsWaitLoadDoneAndShowReward = false;
        ShowAdsNotReady();
    }
}

void AdController::ReShowRewardAds() {
    Log::Info("==> Re Show Reward Ads <==");
    pw::GoogleAdMobController* adapter = Adapter();
    if (!adapter) return;
    engine::Ref<AdController> self(this);
    // The reward goes to whoever waits when it is earned; taken, so it runs once.
    auto reward = [self] {
        AdController* ads = self.Get();
        if (!ads) return;
        // Moved out and cleared before it runs, so a callback that itself requests another reward
        // can store a new one without having it wiped afterwards.
        std::function<void()> waiting = std::move(ads->RewardCloseCallback);
        ads->RewardCloseCallback = nullptr;
        HandleWhenRewardAds(waiting);
    };
    // A second press may have asked for the other kind meanwhile; whichever kind
    // has loaded is the one to show.
    bool inter = _isUseRewardInter;
    // If the last draw was the interstitial but just the video has loaded, the video is shown; the
    // next line covers the reverse. With both or neither loaded the drawn kind stands.
    if (inter && !adapter->IsRewardInterLoaded() && adapter->IsRewardAdsLoaded()) inter = false;
    if (!inter && !adapter->IsRewardAdsLoaded() && adapter->IsRewardInterLoaded()) inter = true;
    if (inter) {
        adapter->ShowRewardedInterstitialAd(reward);
    } else {
        adapter->ShowRewardAds(reward, nullptr);
    }
}

void AdController::ShowAdsNotReady() {
    IRootController* root = Root();
    IPopupController* popups = root ? root->Popups() : nullptr;
    // Falls back to the log when there is no popup controller or it reports that the alert was not
    // shown.
    if (!popups || !popups->ShowAlert(ADS_NOT_READY)) Log::Info(ADS_NOT_READY);
}

void AdController::StartLoading() {
    if (IUIGameController* hud = Hud()) hud->StartLoadingWatchRewardAd();
}

void AdController::StopLoading() {
    if (IUIGameController* hud = Hud()) hud->StopLoadingWatchRewardAd();
}

// ---------------------------------------------------------------- app-open

bool AdController::IsAppOpenAdAvailable() const {
    return ConfigGame::EnableAds && AppOpenAdManager::Instance().IsAdAvailable();
}

void AdController::ShowAppOpenAd() {
    if (ConfigGame::EnableAds) AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdController::OnApplicationPause(bool paused) {
    if (paused || !ConfigGame::EnableAds) return;
    Log::Info(Str("Pause Game: ", TrueFalse(paused), " ", TrueFalse(GameInfo::IsPauseByShowOtherAds)));
    // The flag is used up by one return: it suppresses the app-open advertisement now, and the
    // next return from the background is treated normally.
    if (GameInfo::IsPauseByShowOtherAds) {
        // Back from one of our own rewarded advertisements, not from the background.
        GameInfo::IsPauseByShowOtherAds = false;
        return;
    }
    Log::Info("APP OPEN SHOW AD IF AVAILABLE <--");
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdController::HandleOnPaidOpenAd(const AdValue& adValue) {
    // Reporting runs inside the ad manager's paid callback; a standard exception thrown by it is
    // logged here and goes no further.
    try {
        const char* precision = AdPrecisionName(adValue.precision);
        Log::Info(Str("HandleAdPaidEvent OpenAd received with ad value (in micros):", adValue.valueMicros,
                      ", precision: ", precision, ", currency:", adValue.currencyCode, " from ad network adapter ",
                      UNKNOWN_NETWORK));
        // Micros are millionths, so 12500 becomes 0.0125 of the currency unit. Attribution gets
        // this figure; analytics gets both it and the exact micros.
        const float value = static_cast<float>(adValue.valueMicros) / 1000000.0f;
        IRootController* root = Root();
        if (IAppsFlyerAnalysticController* attribution = root ? root->Attribution() : nullptr) {
            attribution->LogRevenue(UNKNOWN_NETWORK,
                                    pw::GoogleAdMobController::AdTypeName(pw::GoogleAdMobController::AdType::OpenAd),
                                    value, adValue.currencyCode);
        }
        if (IAnalyticController* analytics = Analytics()) {
            analytics->LogEventFirebase(pw::GoogleAdMobController::PAID_AD_IMPRESSION,
                                            {{"valuemicros", adValue.valueMicros},
                                             {"currency", adValue.currencyCode},
                                             {"precision", std::string(precision)},
                                             {"adunitid", PLUGIN_ID::ADMOB_ANDROID_OPEN},
                                             {"network", std::string(UNKNOWN_NETWORK)},
                                             {"value", static_cast<double>(value)}});
        }
    } catch (const std::exception& e) {
        Log::Error(Str("HandleOnPaidOpenAd: ", e.what()));
    }
}

// ---------------------------------------------------------------- nothing shown

void AdController::ShowFullAdsWithMinDelay(std::function<void()> closeCallback) {
    // Runs before the call returns and whether or not advertisements are enabled, so a caller that
    // continues its flow in the callback is not held up.
    if (closeCallback) closeCallback();
}

}  // namespace pw
