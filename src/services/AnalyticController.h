#pragma once
// The game's analytics: every milestone, economy movement and advertising event
// becomes one named event (ANALYTIC_EVENT) with its typed parameters.
//
// Each event, when ConfigGame::EnableAnalytics is on and the root controller
// exists:
//   1. goes to the analytics service with its typed parameters, only once the
//      root reports the service usable (IsServiceInitialized);
//   2. always goes to the attribution service (the root's Attribution()) with the
//      values as texts, which also writes its own debug line;
//   3. when the analytics service is usable, is written as the debug log line
//      "[<color=orange>Analytics</color>] <color=yellow>NAME : {a : 1; b : x}</color>".
// The analytics service here is the JSON-lines file ANALYTICS_FILE in the data
// folder (EventLogFile: its own writer thread, a size cap, rotation), copied to
// the build settings' HTTP collector when there is one (EventSink). Any error
// while building or sending an event is swallowed; the caller goes on.
//
// A child of the root controller. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/IAnalyticController.h"

namespace pw {

class EventCollector;
class EventLogFile;
class EventSink;

class AnalyticController : public IAnalyticController {
public:
    AnalyticController();
    ~AnalyticController() override;

    // --- Generic events.
    void LogEvent(const std::string& eventName) override;
    // The integer goes to the analytics service as a 64-bit integer.
    void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) override;
    void LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) override;
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue) override;
    void LogEvent(const std::string& eventName,
                  const std::vector<std::pair<std::string, std::string>>& parameters) override;
    // To the analytics service alone: no attribution, no debug line.
    void LogEventFirebase(const std::string& eventName, const std::vector<AnalyticParameter>& parameters) override;

    // --- Events with their own parameters; the last two are "day" and "session"
    // from the saved game record.
    // "level_start": "level_name" (text).
    void LogLevelStart(int level) override;
    // "level_end": "level_name" (text), "defeat_times".
    void LogLevelEnd(int level, std::int64_t defeatTimes) override;
    // "earn_virtual_currency": "source", "virtual_currency_name", "value".
    void LogEconomyEarn(const std::string& posName, const std::string& type, std::int64_t val) override;
    // "spend_virtual_currency": "item_name", "virtual_currency_name", "value".
    void LogEconomySpend(const std::string& posName, const std::string& type, std::int64_t val) override;
    // "general_user_active" with the two given values.
    void LogGeneralUserActive(int day, int session) override;
    void LogCampaignEvent(const std::string& campaignName) override;

    // --- Advertising.
    void LogShowVideoAd() override;
    void LogShowRewardInterAd() override;
    void LogWatchVideoAd(const std::string& rewardType, const std::string& positionName) override;
    void LogVideoAdLoad(bool isSuccess) override;
    void LogRewardInterAdLoad(bool isSuccess) override;
    void LogAppOpenShowAd(bool isSuccess) override;

    // --- Cross-promotion.
    void LogCrossAdVideoShow(const std::string& id) override;
    void LogCrossAdVideoClick(const std::string& id) override;
    void LogCrossScrollClick(const std::string& id) override;

    // --- Debug lines.
    void LogString(const std::string& eventName, const std::string& desc) override;
    void LogDic(const std::string& eventName,
                const std::vector<std::pair<std::string, std::string>>& parameters) override;

    void Flush() override;

    // The debug line's text for an event and its parameters.
    static std::string DebugLine(const std::string& eventName, const std::vector<AnalyticParameter>& parameters);

    // --- Seams; set before the first event.
    // Where ANALYTICS_FILE goes; empty: the data folder of the saved records.
    std::string folder;
    std::uintmax_t maxFileBytes;
    // The build settings' collector address; empty: none.
    std::string collectorUrl;
    // The service's file, and its collector when there is one; both nullptr
    // before the first event.
    EventLogFile* file();
    EventCollector* collector();

    void Awake() override;
    void OnDestroy() override;

    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    static constexpr const char* WIN_UI = "WinUI";
    static constexpr const char* POPUP_SETTING = "popup_setting";

private:
    // The whole pattern above; `attribution` false for step 1 alone.
    void Send(const std::string& eventName, const std::vector<AnalyticParameter>& parameters, bool attribution = true);
    std::vector<AnalyticParameter> WithDayAndSession(std::vector<AnalyticParameter> parameters) const;
    EventSink& Sink();

    std::unique_ptr<EventSink> _sink;
};

}  // namespace pw
