#pragma once
// The ad policy of a run without advertising: nothing is ever available, so no
// reward is ever granted and no app-open advertisement is shown.
#include "common/IAdController.h"

namespace pw {

class NullAdController : public IAdController {
public:
    void InitAds() override {}
    bool IsInitialized() const override { return false; }
    void LoadRewardAds() override {}
    void ReloadRewardAndInterAds() override {}
    // Logs NOT_AVAILABLE; `onReward` is dropped.
    void ShowRewardAds(std::function<void()> onReward) override;
    void SetResetWaitShowReward() override {}
    bool IsAppOpenAdAvailable() const override { return false; }
    bool HasAppOpenAds() const override { return false; }
    void ShowAppOpenAd() override {}

    static constexpr const char* NOT_AVAILABLE = "Rewarded advertisement not available";
};

}  // namespace pw
