#pragma once
// The only code that talks to the ads network about rewarded advertisements: it
// initialises the network, picks the unit ids from the integration settings,
// requests and shows the rewarded video and the rewarded interstitial, turns the
// network's events (raised on the network's thread) into work on the main thread,
// retries a failed load once, counts the views for the campaign events and reports
// every paid impression.
//
// The rewarded video's events only set their GameInfo flag; the per-frame poll
// runs their handlers in the order opening, failed to show, closed, loaded, reward
// earned, so a reward and a close in the same frame run the close first. Every
// other event is handed to the main thread's queue. The ad policy (AdController)
// is the only caller. A child of the ad policy's object.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/BaseController.h"
#include "engine/core/Object.h"
#include "services/ads/AdNetworkTypes.h"

namespace pw {

class AdController;
class SimulatedAd;
class SimulatedAdNetwork;

class GoogleAdMobController : public BaseController {
public:
    // Its names are reported as revenue types.
    enum class AdType { Banner = 0, Interstitial = 1, RewardVideo = 2, RewardInterstitial = 3, OpenAd = 4 };
    static const char* AdTypeName(AdType type);

    // The network and the policy; found on first use when not given.
    engine::Ref<SimulatedAdNetwork> network;
    engine::Ref<AdController> adController;

    // Run when a full-screen advertisement is shown, and when one is closed or fails to show.
    std::function<void()> ShowCallback;
    std::function<void()> CloseCallback;

    // Starts the network; "Initialization complete" and IsInitialized() follow on the main thread.
    void InitAdmob();
    bool IsInitialized() const { return _isInitialized; }
    // Requests are personalised (true) or carry "npa" = "1".
    void SetConsent(bool accepted) { _isAcceptConsent = accepted; }
    bool isAcceptConsent() const { return _isAcceptConsent; }

    // The AdmobKey id of that kind when set, else the PLUGIN_ID one; "unused" for OpenAd.
    static std::string GetAdUnitId(AdType type);
    AdRequest CreateAdRequest() const;

    // --- The rewarded video.
    void RequestAndLoadRewardedAd();
    bool IsRewardAdsLoaded() const;
    // `callback` runs when the reward is earned; `skipRewardCallback` is not used.
    void ShowRewardAds(std::function<void()> callback, std::function<void()> skipRewardCallback);

    // --- The rewarded interstitial.
    void RequestAndLoadRewardedInterstitialAd();
    bool IsRewardInterLoaded() const;
    void ShowRewardedInterstitialAd(std::function<void()> callback);

    // One paid impression: log line, revenue to attribution, "paid_ad_impression".
    // Main thread.
    void ReportPaidEvent(AdType type, const AdValue& value, const std::string& adapterClassName,
                         const std::string& adUnitId);
    // Counts one opened rewarded advertisement and logs its campaign events.
    static void CountView();

    void Update() override;

    static constexpr const char* PAID_AD_IMPRESSION = "paid_ad_impression";
    static constexpr const char* UNUSED_UNIT = "unused";
    // The request extra that asks for non-personalised advertisements (value "1").
    static constexpr const char* NON_PERSONALISED = "npa";
    static constexpr int CAMPAIGN_STEP = 5;
    static constexpr int CAMPAIGN_MAX = 50;

private:
    // The rewarded interstitial is kept, and dropped on dismissal or failure, on the
    // network's thread too: its holder is shared with the handlers (which keep it
    // weakly, so an advertisement and its handlers never keep each other alive).
    struct RewardInterSlot {
        std::mutex mutex;
        std::shared_ptr<SimulatedAd> ad;
        std::atomic<bool> loaded{false};
        std::shared_ptr<SimulatedAd> Get() {
            std::lock_guard lock(mutex);
            return ad;
        }
        void Set(std::shared_ptr<SimulatedAd> value) {
            std::lock_guard lock(mutex);
            ad = std::move(value);
        }
    };
    SimulatedAdNetwork* Network();
    AdController* Policy();
    // The rewarded video's handlers, run by the poll.
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleRewardedAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdRewarded();
    void HandleRewardedAdFailedToLoad(const AdError& error);
    // The rewarded interstitial's, on the main thread.
    void HandleRewardInterLoaded();
    void HandleRewardInterFailedToLoad(const AdError& error);
    void HandleRewardInterPresented();
    void HandleRewardInterDismissed();
    void HandleRewardInterFailedToPresent();
    static void SubscribeRewardInter(const engine::Ref<GoogleAdMobController>& self,
                                     const std::weak_ptr<RewardInterSlot>& slot, const std::shared_ptr<SimulatedAd>& ad);

    std::shared_ptr<SimulatedAd> _rewardedAd;
    std::shared_ptr<RewardInterSlot> _rewardedInterstitialAd = std::make_shared<RewardInterSlot>();

    bool _isAcceptConsent = false;
    bool _isInitialized = false;
    bool _loadOneTimeWhenFailRewardAd = false;
    bool _loadOneTimeWhenFailRewardInter = false;
    std::function<void()> _rewardCallback;
    // A request of that kind is out and unanswered: asking again would only replace it.
    bool _rewardLoading = false;
    bool _interLoading = false;
};

}  // namespace pw
