#pragma once
// The attribution service: every analytics event with its values as texts, the
// advertising revenue and the push messaging token.
//
// The service here is the JSON-lines file ATTRIBUTION_FILE in the data folder
// (EventLogFile: its own writer thread, a size cap, rotation), copied to the
// build settings' HTTP collector when there is one (EventSink), one line per event;
// a revenue is the line REVENUE_EVENT with "mediation", "network", "value" (a
// double), "currency" and the extra texts ("type": the advertisement kind).
//
// A child of the root controller. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/IAppsFlyerAnalysticController.h"

namespace pw {

class EventCollector;
class EventLogFile;
class EventSink;

class AppsFlyerAnalysticController : public IAppsFlyerAnalysticController {
public:
    AppsFlyerAnalysticController();
    ~AppsFlyerAnalysticController() override;

    // `adType` is the kind's name: "RewardVideo", "RewardInterstitial" or "OpenAd".
    void LogRevenue(const std::string& mediation, const std::string& adType, double value,
                    const std::string& currencyCode) override;
    // Kept for uninstall measurement; the file records that a token arrived, never
    // the token itself.
    void SetUninstallToken(const std::string& token) override;
    void SendEvent(const std::string& eventName,
                   const std::vector<std::pair<std::string, std::string>>& values) override;
    // Written to the game's log only while the debug log is switched on.
    void LogDebug(const std::string& eventName, const std::string& desc) override;
    void Flush() override;

    const std::string& uninstallToken() const { return _uninstallToken; }

    // --- Seams; set before the first report.
    // Where ATTRIBUTION_FILE goes; empty: the data folder of the saved records.
    std::string folder;
    std::uintmax_t maxFileBytes;
    // The build settings' collector address; empty: none.
    std::string collectorUrl;
    // The service's file, and its collector when there is one; both nullptr
    // before the first event.
    EventLogFile* file();
    EventCollector* collector();

    void OnDestroy() override;

    static constexpr const char* ATTRIBUTION_FILE = "attribution.jsonl";
    static constexpr const char* REVENUE_EVENT = "ad_revenue";
    static constexpr const char* TOKEN_EVENT = "uninstall_token";
    // The ad network the game's advertisements come from.
    static constexpr const char* NETWORK_TYPE = "GoogleAdMob";

private:
    EventSink& Sink();

    std::unique_ptr<EventSink> _sink;
    std::string _uninstallToken;
};

}  // namespace pw
