#pragma once
// The app-open advertisement: loaded at start, valid for four hours, shown at
// start-up and when the game returns to the foreground, never twice within
// ISCONST::RemoteConfig::WaitTimeBetweenShowOpenAd seconds, and loaded again after
// every dismissal or failure. Its events are handed to the main thread.
//
// One shared manager, created on first use (Instance) on an object of its own
// that survives scene loads.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ads/AdNetworkTypes.h"

namespace pw {

class SimulatedAd;
class SimulatedAdNetwork;

class AppOpenAdManager : public engine::Component {
public:
    static AppOpenAdManager& Instance();

    // The loaded advertisement, or none; when it was loaded and last shown (seconds
    // on `clock`).
    std::shared_ptr<SimulatedAd> ad;
    bool isShowingAd = false;
    double loadTime = 0.0;
    double _lastTimeShowAds = 0.0;
    bool _hasShownAds = false;

    std::function<void()> ShowCallback;
    std::function<void()> CloseCallback;
    std::function<void()> ShowFailCallback;
    std::function<void(const AdValue&)> PaidCallback;

    // Loaded less than four hours ago.
    bool IsAdAvailable() const;
    // Runs ShowFailCallback when one is available; otherwise loads one
    // (PLUGIN_ID::ADMOB_ANDROID_OPEN), retrying a failed load once.
    void LoadAd();
    void ShowAdIfAvailable();

    // Wall-clock seconds (a seam: tests move time on by hours).
    std::function<double()> clock;
    engine::Ref<SimulatedAdNetwork> network;

    static constexpr double VALID_SECONDS = 4.0 * 3600.0;

private:
    SimulatedAdNetwork* Network();
    double Now() const;
    void OnLoaded(const std::shared_ptr<SimulatedAd>& loaded);
    void OnLoadFailed(const AdError& error);
    void Subscribe(const std::shared_ptr<SimulatedAd>& shown);

    bool _loadedOneMoreTimeWhenFail = false;
    bool _loading = false;
};

}  // namespace pw
