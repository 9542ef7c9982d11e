#pragma once
// What the game reports to the attribution service besides events: advertising
// revenue and the push messaging token. The services layer implements it; without
// it the root controller holds NullAppsFlyerAnalysticController.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace pw {

class IAppsFlyerAnalysticController : public engine::Component {
public:
    // One advertising revenue. `adType` is the kind's name ("RewardVideo",
    // "RewardInterstitial", "OpenAd"); `value` in the currency's units.
    virtual void LogRevenue(const std::string& mediation, const std::string& adType, double value,
                            const std::string& currencyCode) = 0;
    // The push messaging token, for uninstall measurement.
    virtual void SetUninstallToken(const std::string& token) = 0;

    // --- What analytics hands on: every event, its values as texts, in order.
    virtual void SendEvent(const std::string& /*eventName*/,
                           const std::vector<std::pair<std::string, std::string>>& /*values*/) {}
    // The attribution service's own debug line for an event.
    virtual void LogDebug(const std::string& /*eventName*/, const std::string& /*desc*/) {}

    // Puts every report so far on disk; blocks until it is there (pause, quit).
    virtual void Flush() {}
};

}  // namespace pw
