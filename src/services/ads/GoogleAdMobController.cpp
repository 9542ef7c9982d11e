/*
 * Carries rewarded videos and rewarded interstitials through request, load, show, reward and
 * close, and reports views and revenue. The network raises its events on its own thread, and they
 * reach the main thread by two routes: most rewarded video events set GameInfo flags that Update
 * polls, while the others are posted through OnMain. The handlers then tell the policy, analytics
 * and the show and close callbacks. Each format allows one request at a time and retries a failed
 * load once before the policy hears of it. A loaded interstitial lives in a slot that both threads
 * use, whereas the rewarded video is a plain member.
 */
#include "services/ads/GoogleAdMobController.h"

#include <exception>

#include "common/ANALYTIC_EVENT.h"
#include "common/GameInfo.h"
#include "common/IAnalyticController.h"
#include "common/IAppsFlyerAnalysticController.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "services/ads/AdController.h"
#include "services/ads/SimulatedAd.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

// Null when there is no root controller, so callers test the result before each use.
IAnalyticController* Analytics() {
    IRootController* root = BaseController::MainController();
    return root ? root->Analytics() : nullptr;
}

IAppsFlyerAnalysticController* Attribution() {
    IRootController* root = BaseController::MainController();
    return root ? root->Attribution() : nullptr;
}

// Hands `work` on this controller to the main thread's next frame.
void OnMain(const engine::Ref<GoogleAdMobController>& self, std::function<void(GoogleAdMobController&)> work) {
    // The reference is resolved when the queued work runs, not when it is posted; if the
    // controller is gone by then, the work is dropped.
    engine::MainThreadQueue::Post([self, work = std::move(work)] {
        if (GoogleAdMobController* c = self.Get()) work(*c);
    });
}

}  // namespace

// These names go out with the revenue reports to attribution, so renaming one changes the reported
// data.
const char* GoogleAdMobController::AdTypeName(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::RewardVideo: return "RewardVideo";
    case AdType::RewardInterstitial: return "RewardInterstitial";
    case AdType::OpenAd: return "OpenAd";
    }
    return "Unknown";
}

// Searched for on first need and then kept. AdsBuilder sets the field beforehand, so the search
// covers a controller set up in another way; the result can still be null.
SimulatedAdNetwork* GoogleAdMobController::Network() {
    if (!network) network = engine::FindFirstObjectOfType<SimulatedAdNetwork>(true);
    return network.Get();
}

// Climbs from this object through its parents to the nearest AdController and keeps it. AdsBuilder
// places the adapter directly under the policy, so one step up is enough there.
AdController* GoogleAdMobController::Policy() {
    if (!adController) {
        for (engine::Transform* t = &transform(); t && !adController; t = t->parent())
            adController = t->gameObject().GetComponent<AdController>();
    }
    return adController.Get();
}

std::string GoogleAdMobController::GetAdUnitId(AdType type) {
    switch (type) {
    case AdType::Banner: return ISCONST::UnitId(AdUnitKind::Banner);
    case AdType::Interstitial: return ISCONST::UnitId(AdUnitKind::Interstitial);
    case AdType::RewardVideo: return ISCONST::UnitId(AdUnitKind::RewardVideo);
    case AdType::RewardInterstitial: return ISCONST::UnitId(AdUnitKind::RewardInterstitial);
    // App-open advertisements are requested by AppOpenAdManager with its own unit id, so this type
    // gets the unused one.
    case AdType::OpenAd: break;
    }
    return UNUSED_UNIT;
}

AdRequest GoogleAdMobController::CreateAdRequest() const {
    AdRequest request;
    // Without consent the key is added with the value "1"; with consent it is left out altogether,
    // not set to "0".
    if (!_isAcceptConsent) request.extras[NON_PERSONALISED].assign(1, '1');
    return request;
}

void GoogleAdMobController::InitAdmob() {
    SimulatedAdNetwork* net = Network();
    if (!net) {
        Log::Error("GoogleAdMobController: no ad network; advertisements stay unavailable");
        return;
    }
    // The answer may come after this controller is gone, so the callbacks hold a reference to
    // check rather than `this`.
    engine::Ref<GoogleAdMobController> self(this);
    net->Initialize([self] {
        OnMain(self, [](GoogleAdMobController& c) {
            Log::Info("Initialization complete");
            c._isInitialized = true;
        });
    });
}

// ---------------------------------------------------------------- the event poll

void GoogleAdMobController::Update() {
    // Flags are handled in this fixed order, not the order in which they were raised: if a reward
    // and a close both arrive between two frames, the close handler runs first and the reward
    // last. A flag raised twice before a poll counts once. Load failures are not polled here,
    // because they need their error and come through OnMain.
    BaseController::Update();
    if (GameInfo::IsRewardShowCallback.load()) HandleRewardedAdOpening();
    if (GameInfo::IsRewardShowFailCallback.load()) HandleRewardedAdFailedToShow();
    if (GameInfo::IsRewardCloseCallback.load()) HandleRewardedAdClosed();
    if (GameInfo::IsRewardLoadedCallback.load()) HandleRewardedAdLoaded();
    if (GameInfo::IsRewardEarnedCallback.load()) HandleRewardedAdRewarded();
}

// ---------------------------------------------------------------- rewarded video

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    SimulatedAdNetwork* net = Network();
    if (!net) return;
    // A request in flight is left alone. The load handlers clear _rewardLoading, and the failure
    // handler must do so before it retries, or the retry would be turned away here.
    if (_rewardLoading && _rewardedAd) {
        Log::Info("Rewarded ad already requested; waiting for its answer");
        return;
    }
    _rewardLoading = true;
    auto ad = std::make_shared<SimulatedAd>(AdFormat::Rewarded, GetAdUnitId(AdType::RewardVideo));
    engine::Ref<GoogleAdMobController> self(this);
    // Network's thread: only the flags, except the load failure and the paid report.
    ad->OnAdFailedToLoad = [self](const AdError& error) {
        GameInfo::IsRewardLoadFailCallback = true;
        OnMain(self, [error](GoogleAdMobController& c) { c.HandleRewardedAdFailedToLoad(error); });
    };
    ad->OnAdFullScreenContentClosed = [] { GameInfo::IsRewardCloseCallback = true; };
    ad->OnAdFullScreenContentOpened = [] { GameInfo::IsRewardShowCallback = true; };
    ad->OnAdFullScreenContentFailed = [](const AdError&) { GameInfo::IsRewardShowFailCallback = true; };
    ad->OnAdLoaded = [] { GameInfo::IsRewardLoadedCallback = true; };
    // A raw pointer, because a shared_ptr captured in the advertisement's own handler would make
    // it own itself and never be freed. The adapter name is read when the payment arrives, while
    // the unit id is copied now.
    SimulatedAd* raw = ad.get();
    ad->OnAdPaid = [self, raw, unit = ad->unitId](const AdValue& value) {
        // Reported on the main thread: analytics and attribution are main-thread services.
        const std::string adapter = raw->adapterClassName();
        OnMain(self, [value, adapter, unit](GoogleAdMobController& c) {
            c.ReportPaidEvent(AdType::RewardVideo, value, adapter, unit);
        });
    };
    // Replaces the previous advertisement at once, so IsRewardAdsLoaded answers for the new one
    // even while it is still loading.
    _rewardedAd = ad;
    net->Load(ad, CreateAdRequest());
}

bool GoogleAdMobController::IsRewardAdsLoaded() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

// With no advertisement or no network it returns early, and neither the reward nor ShowCallback
// runs. The second parameter is ignored.
void GoogleAdMobController::ShowRewardAds(std::function<void()> callback, std::function<void()> /*skipRewardCallback*/) {
    SimulatedAdNetwork* net = Network();
    if (!_rewardedAd || !net) {
        Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    Log::Info(Str("Reward is loaded: ", _rewardedAd->IsLoaded() ? "True" : "False"));
    // The handler only raises a flag. The reward itself waits for Update, so when this is called
    // on the main thread, storing the callback after Show is still in time.
    net->Show(_rewardedAd, [](const AdReward&) { GameInfo::IsRewardEarnedCallback = true; });
    _rewardCallback = std::move(callback);
    GameInfo::IsPauseByShowOtherAds = true;
    InvokeAction(ShowCallback);
}

void GoogleAdMobController::HandleRewardedAdLoaded() {
    // Cleared first, or Update would call this handler again every frame.
    GameInfo::IsRewardLoadedCallback = false;
    _rewardLoading = false;
    // A success ends the retry cycle, so the next failure is again treated as a first one.
    _loadOneTimeWhenFailRewardAd = false;
    Log::Info("HandleRewardedAdLoaded event received");
    if (AdController* policy = Policy()) policy->HandleLoadRewardAdsSuccess();
    if (IAnalyticController* analytics = Analytics()) analytics->LogVideoAdLoad(true);
}

void GoogleAdMobController::HandleRewardedAdFailedToLoad(const AdError& error) {
    GameInfo::IsRewardLoadFailCallback = false;
    _rewardLoading = false;
    // First failure: the mark is false, so a new request goes out and the mark is set. Second
    // failure in a row: the mark is true, so it is cleared and the policy is told. One cycle
    // therefore makes at most two requests.
    if (_loadOneTimeWhenFailRewardAd) {
        // The retry failed too. The next request gets its own retry.
        _loadOneTimeWhenFailRewardAd = false;
        if (AdController* policy = Policy()) policy->HandleLoadRewardAdsFail(0);
    } else {
        RequestAndLoadRewardedAd();
        // Setting the mark after the request is fine because a failure is answered through the
        // main thread's queue, not inside the call above.
        _loadOneTimeWhenFailRewardAd = true;
    }
    Log::Info(Str("HandleRewardedAdFailedToLoad event received with message: ", error.message));
    if (IAnalyticController* analytics = Analytics()) analytics->LogVideoAdLoad(false);
}

void GoogleAdMobController::HandleRewardedAdOpening() {
    GameInfo::IsRewardShowCallback = false;
    Log::Info("HandleRewardedAdOpening event received");
    if (IAnalyticController* analytics = Analytics()) {
        // Tells analytics which format gives the reward; the interstitial's handler sets the
        // opposite.
        analytics->IsRewardUseInterAd = false;
        analytics->LogShowVideoAd();
    }
    // A view counts from the moment the advertisement opens, whether or not the reward is earned.
    CountView();
}

void GoogleAdMobController::HandleRewardedAdFailedToShow() {
    Log::Info("HandleRewardedAdFailedToShow event received with message");
    // Nothing came up, so the pause mark set by ShowRewardAds is taken back.
    GameInfo::IsPauseByShowOtherAds = false;
    GameInfo::IsRewardShowFailCallback = false;
    // ShowCallback already ran when the show was asked for, so the close callback runs here too
    // and the two stay paired.
    InvokeAction(CloseCallback);
}

void GoogleAdMobController::HandleRewardedAdClosed() {
    GameInfo::IsRewardCloseCallback = false;
    Log::Info("HandleRewardedAdClosed event received");
    // A new load is asked for only if the held advertisement can no longer be shown, and through
    // the policy, which decides what to load.
    if (!IsRewardAdsLoaded()) {
        if (AdController* policy = Policy()) policy->LoadRewardAds();
    }
    InvokeAction(CloseCallback);
}

void GoogleAdMobController::HandleRewardedAdRewarded() {
    GameInfo::IsRewardEarnedCallback = false;
    Log::Info("HandleRewardedAdRewarded event received");
    // Taken out first: one show rewards its asker once.
    std::function<void()> reward = std::move(_rewardCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call also lets the reward start another show without its new callback being
    // wiped.
    _rewardCallback = nullptr;
    InvokeAction(reward);
}

// ---------------------------------------------------------------- rewarded interstitial

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    SimulatedAdNetwork* net = Network();
    if (!net) return;
    if (_interLoading) {
        Log::Info("Rewarded interstitial already requested; waiting for its answer");
        return;
    }
    // Unlike the rewarded video, the new advertisement is not stored yet: it enters the slot only
    // once loaded, so the slot's present content stays until then.
    _interLoading = true;
    Log::Info("Requesting Rewarded Interstitial Ad.");
    auto ad = std::make_shared<SimulatedAd>(AdFormat::RewardedInterstitial, GetAdUnitId(AdType::RewardInterstitial));
    engine::Ref<GoogleAdMobController> self(this);
    // Held weakly, so a late network event does not keep the slot alive after its owner has let go
    // of it.
    std::weak_ptr<RewardInterSlot> slot = _rewardedInterstitialAd;
    ad->OnAdFailedToLoad = [self](const AdError& error) {
        OnMain(self, [error](GoogleAdMobController& c) { c.HandleRewardInterFailedToLoad(error); });
    };
    // Network's thread: keep the advertisement and listen to it; the rest on the main thread.
    std::weak_ptr<SimulatedAd> weak = ad;
    ad->OnAdLoaded = [self, slot, weak] {
        std::shared_ptr<SimulatedAd> loaded = weak.lock();
        std::shared_ptr<RewardInterSlot> held = slot.lock();
        if (!loaded || !held) return;
        // The order matters: the loaded mark goes down, the handlers are attached, and only then
        // is the advertisement published in the slot. Whoever takes it from there finds its
        // handlers in place, and IsRewardInterLoaded stays false until the main thread has run
        // HandleRewardInterLoaded.
        held->loaded = false;
        SubscribeRewardInter(self, slot, loaded);
        held->Set(loaded);
        OnMain(self, [](GoogleAdMobController& c) { c.HandleRewardInterLoaded(); });
    };
    net->Load(ad, CreateAdRequest());
}

// Called on the network's thread, so it works from the references it is given and leaves the
// controller's own state to work posted through OnMain.
void GoogleAdMobController::SubscribeRewardInter(const engine::Ref<GoogleAdMobController>& self,
                                                 const std::weak_ptr<RewardInterSlot>& slot,
                                                 const std::shared_ptr<SimulatedAd>& ad) {
    // Empties the slot on the network's thread, before the main-thread handler is posted, so that
    // handler and the policy it calls no longer find the used advertisement there.
    auto drop = [slot] {
        if (std::shared_ptr<RewardInterSlot> held = slot.lock()) held->Set(nullptr);
    };
    std::weak_ptr<SimulatedAd> weak = ad;
    ad->OnAdFullScreenContentOpened = [self] {
        OnMain(self, [](GoogleAdMobController& c) { c.HandleRewardInterPresented(); });
    };
    ad->OnAdFullScreenContentClosed = [self, drop] {
        drop();
        OnMain(self, [](GoogleAdMobController& c) { c.HandleRewardInterDismissed(); });
    };
    ad->OnAdFullScreenContentFailed = [self, drop](const AdError&) {
        drop();
        OnMain(self, [](GoogleAdMobController& c) { c.HandleRewardInterFailedToPresent(); });
    };
    ad->OnAdPaid = [self, weak](const AdValue& value) {
        std::shared_ptr<SimulatedAd> paid = weak.lock();
        // Read now and copied into the posted work, since the advertisement may be released before
        // the next frame. If it is already gone, both names are reported empty.
        const std::string adapter = paid ? paid->adapterClassName() : std::string();
        const std::string unit = paid ? paid->unitId : std::string();
        OnMain(self, [value, adapter, unit](GoogleAdMobController& c) {
            c.ReportPaidEvent(AdType::RewardInterstitial, value, adapter, unit);
        });
    };
}

bool GoogleAdMobController::IsRewardInterLoaded() const {
    // Both halves are needed: dropping a used advertisement empties the slot but leaves the mark
    // set, and a freshly stored one has the mark still down.
    return _rewardedInterstitialAd->Get() && _rewardedInterstitialAd->loaded.load();
}

void GoogleAdMobController::ShowRewardedInterstitialAd(std::function<void()> callback) {
    // This local copy keeps the advertisement alive through the call even if the network's thread
    // empties the slot meanwhile.
    std::shared_ptr<SimulatedAd> ad = _rewardedInterstitialAd->Get();
    SimulatedAdNetwork* net = Network();
    if (!ad || !net) {
        Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    GameInfo::IsPauseByShowOtherAds = true;
    engine::Ref<GoogleAdMobController> self(this);
    // The reward travels inside the handler rather than in a member, so it belongs to this show
    // alone. It is posted, because the network reports it on its own thread.
    net->Show(ad, [self, callback = std::move(callback)](const AdReward&) {
        OnMain(self, [callback](GoogleAdMobController&) { InvokeAction(callback); });
    });
    InvokeAction(ShowCallback);
}

void GoogleAdMobController::HandleRewardInterLoaded() {
    Log::Info("RewardedInterstitialAd loaded");
    _interLoading = false;
    _rewardedInterstitialAd->loaded = true;
    _loadOneTimeWhenFailRewardInter = false;
    if (AdController* policy = Policy()) policy->HandleLoadRewardAdsSuccess();
    if (IAnalyticController* analytics = Analytics()) analytics->LogRewardInterAdLoad(true);
}

void GoogleAdMobController::HandleRewardInterFailedToLoad(const AdError& error) {
    Log::Info(Str("RewardedInterstitialAd load failed, error: ", error.message));
    // Must come before the retry below, which would otherwise be refused as already requested.
    _interLoading = false;
    _rewardedInterstitialAd->loaded = false;
    // Same cycle as the rewarded video: the first failure asks again, the second in a row reaches
    // the policy.
    if (_loadOneTimeWhenFailRewardInter) {
        _loadOneTimeWhenFailRewardInter = false;
        if (AdController* policy = Policy()) policy->HandleLoadRewardAdsFail(0);
    } else {
        RequestAndLoadRewardedInterstitialAd();
        _loadOneTimeWhenFailRewardInter = true;
    }
    if (IAnalyticController* analytics = Analytics()) analytics->LogRewardInterAdLoad(false);
}

void GoogleAdMobController::HandleRewardInterPresented() {
    Log::Info("Rewarded Interstitial presented.");
    if (IAnalyticController* analytics = Analytics()) {
        analytics->IsRewardUseInterAd = true;
        analytics->LogShowRewardInterAd();
    }
    CountView();
}

void GoogleAdMobController::HandleRewardInterDismissed() {
    Log::Info("Rewarded Interstitial dismissed.");
    // No check for a remaining advertisement is needed, as the slot was emptied before this was
    // posted.
    if (AdController* policy = Policy()) policy->LoadRewardAds();
    InvokeAction(CloseCallback);
}

void GoogleAdMobController::HandleRewardInterFailedToPresent() {
    Log::Info("Rewarded Interstitial failed to present.");
    GameInfo::IsPauseByShowOtherAds = false;
    InvokeAction(CloseCallback);
}

// ---------------------------------------------------------------- views and revenue

void GoogleAdMobController::CountView() {
    // Serves both formats, so a rewarded interstitial also counts as a video view. The count is
    // raised before either campaign check, so both include this view: with 3 interstitial and 7
    // video views saved, the checks see 8 and 11.
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    saved.NumVideoAdView += 1;
    IAnalyticController* analytics = Analytics();
    auto campaign = [analytics](const char* prefix, int count) {
        // Only whole multiples of the step are reported, up to and including the maximum; with a
        // step of 5 and a maximum of 20, that would be 5, 10, 15 and 20.
        if (analytics && count % CAMPAIGN_STEP == 0 && count <= CAMPAIGN_MAX)
            analytics->LogCampaignEvent(prefix + std::to_string(count));
    };
    campaign(ANALYTIC_EVENT::CAMPAIN_AD_VIDEO_VIEW, saved.NumVideoAdView);
    campaign(ANALYTIC_EVENT::CAMPAIN_AD_TOTAL_VIEW, saved.NumInterAdView + saved.NumVideoAdView);
}

void GoogleAdMobController::ReportPaidEvent(AdType type, const AdValue& value, const std::string& adapterClassName,
                                            const std::string& adUnitId) {
    // A standard exception from either service is logged and stops here instead of reaching the
    // main thread's queue. Attribution comes first, so if it throws, the analytics event is
    // skipped.
    try {
        const char* precision = AdPrecisionName(value.precision);
        Log::Info(Str("HandleAdPaidEvent received with ad value (in micros):", value.valueMicros,
                      ", precision: ", precision, ", currency:", value.currencyCode, " from ad network adapter ",
                      adapterClassName));
        // Micros are millionths of the currency unit: 1250000 becomes 1.25. The cast comes before
        // the division, as whole-number division would give 1. A float rounds long values, and the
        // analytics event also carries the unrounded micros.
        const float amount = static_cast<float>(value.valueMicros) / 1000000.0f;
        if (IAppsFlyerAnalysticController* attribution = Attribution())
            attribution->LogRevenue(adapterClassName, AdTypeName(type), amount, value.currencyCode);
        if (IAnalyticController* analytics = Analytics()) {
            analytics->LogEventFirebase(PAID_AD_IMPRESSION, {{"valuemicros", value.valueMicros},
                                                             {"currency", value.currencyCode},
                                                             {"precision", std::string(precision)},
                                                             {"adunitid", adUnitId},
                                                             {"network", adapterClassName},
                                                             {"value", static_cast<double>(amount)}});
        }
    } catch (const std::exception& e) {
        Log::Error(Str("HandleAdPaidEvent: ", e.what()));
    }
}

}  // namespace pw
