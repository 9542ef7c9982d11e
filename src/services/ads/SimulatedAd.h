#pragma once
// One advertisement as the simulated network hands it out: its format and unit
// id, whether it is loaded, which mediation adapter served it, and its events.
//
// The events are raised on the network's own thread. Set them before the ad is
// loaded, or from inside one of its earlier events (the network raises an ad's
// events one after another on that thread). Shared between the adapter and the
// network, so it is held by shared_ptr.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "services/ads/AdNetworkTypes.h"

namespace pw {

class SimulatedAd {
public:
    SimulatedAd(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}

    const AdFormat format;
    const std::string unitId;

    // Loaded and not yet shown (showing uses it up). Any thread.
    bool IsLoaded() const { return _loaded.load(); }
    // The class name of the mediation adapter that served it; empty before it loaded.
    std::string adapterClassName() const {
        std::lock_guard lock(_mutex);
        return _adapter;
    }

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue&)> OnAdPaid;

private:
    friend class SimulatedAdNetwork;
    std::atomic<bool> _loaded{false};
    mutable std::mutex _mutex;
    std::string _adapter;
};

}  // namespace pw
