#pragma once
// What the game asks of the advertising policy: start-up, rewarded advertisements
// and the app-open advertisement. The services layer implements it; without it
// the root controller holds NullAdController, which has nothing to show.
//
// A component, so holders keep an engine::Ref to it.
#include <functional>

#include "engine/core/Component.h"

namespace pw {

class IAdController : public engine::Component {
public:
    // Once at start-up, after the analytics service check (only when ads are enabled).
    virtual void InitAds() = 0;
    // The ad network reports itself initialised.
    virtual bool IsInitialized() const = 0;
    // Chooses the kind of rewarded advertisement and requests it.
    virtual void LoadRewardAds() = 0;
    // Requests a rewarded video when none is loaded (after a connection came back).
    virtual void ReloadRewardAndInterAds() = 0;
    // Shows a rewarded advertisement. `onReward` runs at most once, on the main
    // thread, and only when the player has earned the reward.
    virtual void ShowRewardAds(std::function<void()> onReward) = 0;
    // Forgets a reward request that waits for an advertisement to load.
    virtual void SetResetWaitShowReward() = 0;
    // An app-open advertisement is loaded and may be shown now.
    virtual bool IsAppOpenAdAvailable() const = 0;
    // Whether this policy can ever show an app-open advertisement in this run; the
    // loading screen does not wait for one that cannot come (a run without ads).
    virtual bool HasAppOpenAds() const { return true; }
    virtual void ShowAppOpenAd() = 0;
    // Takes the banner advertisement off the screen (none is shown during play).
    virtual void HideBannerAds() {}
};

}  // namespace pw
