#pragma once
// The one place through which the game asks for advertisements. It chooses which
// kind of rewarded advertisement to prepare, runs the request-and-wait flow when
// a player asks for a reward, tells the asker when the reward is earned, shows the
// message popup when no advertisement can be had, and shows the app-open
// advertisement when the game returns to the foreground. No banner and no
// interstitial is ever shown; those operations do nothing.
//
// Lives on its own object under the root controller; its adapter
// (GoogleAdMobController) is a child of that object. With ConfigGame::EnableAds
// false every operation does nothing. Main thread.
#include <functional>
#include <string>

#include "common/IAdController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "services/ads/AdNetworkTypes.h"

namespace pw {

class GoogleAdMobController;

class AdController : public IAdController {
public:
    engine::Ref<pw::GoogleAdMobController> GoogleAdMobController;
    // The reward of a request that waits for an advertisement to load, or none.
    std::function<void()> RewardCloseCallback;
    bool IsWaitLoadDoneAndShowReward = false;

    // --- IAdController.
    // Consent granted, partners told (SetGDPR), the network started.
    void InitAds() override;
    bool IsInitialized() const override;
    // Draws r in 0..100: r > 100 - RateShowRewardInter prepares a rewarded
    // interstitial, anything else a rewarded video.
    void LoadRewardAds() override;
    // A rewarded video, when none is loaded.
    void ReloadRewardAndInterAds() override;
    // `closeCallback` runs at most once, on the main thread, when the reward is earned.
    void ShowRewardAds(std::function<void()> closeCallback) override;
    void SetResetWaitShowReward() override;
    bool IsAppOpenAdAvailable() const override;
    void ShowAppOpenAd() override;

    // Tells every mediation partner that the user has consented.
    void SetGDPR();
    // From the adapter: a rewarded advertisement of either kind loaded, or failed
    // after its retry.
    void HandleLoadRewardAdsSuccess();
    void HandleLoadRewardAdsFail(int code);
    // The game goes to the background (true) or returns (false).
    void OnApplicationPause(bool paused);
    void HandleOnPaidOpenAd(const AdValue& adValue);
    // The kind being prepared: true = rewarded interstitial.
    bool isUseRewardInter() const { return _isUseRewardInter; }

    // --- Nothing is shown for these; ShowFullAdsWithMinDelay goes straight on.
    void ShowFullAdsWithMinDelay(std::function<void()> closeCallback);
    void LoadInterstitial() {}
    void ShowBannerAds() {}
    void HideBannerAds() override {}
    void DestroyBannerAds() {}
    void DestroyInterAds() {}
    void LoadBannerBotWhenLoadSceneGameDone() {}

    // What each mediation partner was told by SetGDPR, one line per call, for the log and tests.
    const std::vector<std::string>& consentCalls() const { return _consentCalls; }

    static constexpr const char* ADS_NOT_READY = "Ads not ready, please try again later!";
    // Real seconds a reward request waits for its advertisement to load; then the
    // player is told, as for a failed load, rather than left at a loading button.
    static constexpr double WAIT_TIMEOUT_SECONDS = 10.0;
    static constexpr const char* UNKNOWN_NETWORK = "Unknown";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    pw::GoogleAdMobController* Adapter() const;
    void ShowRewardInterAds(std::function<void()> closeCallback);
    void ShowRewardVideoAds(std::function<void()> closeCallback);
    void HandleWhenRewardAdNotLoaded(std::function<void()> closeCallback);
    void ReShowRewardAds();
    // Runs the reward of the request the adapter showed.
    static void HandleWhenRewardAds(const std::function<void()>& closeCallback);
    void ShowAdsNotReady();
    void StartLoading();
    void StopLoading();

    bool _isUseRewardInter = false;
    double _waitStarted = 0.0;  // unscaled seconds when the waiting request began
    std::vector<std::string> _consentCalls;
    engine::Event<bool>::Handle _pauseListener = 0;
    bool _listening = false;
};

}  // namespace pw
