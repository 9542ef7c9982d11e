#pragma once
// What the game reports to analytics: milestones, economy movements and
// advertising events, by the fixed names of ANALYTIC_EVENT. The services layer
// implements it; without it the root controller holds NullAnalyticController.
//
// A component, so holders keep an engine::Ref to it. Every operation may be called
// at any time on the main thread and never fails to its caller.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace pw {

// One typed parameter of an event sent to the analytics service alone.
struct AnalyticParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class IAnalyticController : public engine::Component {
public:
    // Where the current rewarded advertisement was asked for ("StageSkip", "MoreGems", ...).
    std::string AdVideoPositionName;
    // The current reward comes from a rewarded interstitial rather than a video.
    bool IsRewardUseInterAd = false;

    // --- Generic events.
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& paramName,
                          const std::string& paramValue) = 0;
    // Text parameters, in the given order.
    virtual void LogEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& parameters) = 0;

    // --- Events with their own parameters (each adds the active day and session).
    // `level` is one-based.
    virtual void LogLevelStart(int level) = 0;
    virtual void LogLevelEnd(int level, std::int64_t defeatTimes) = 0;
    virtual void LogEconomyEarn(const std::string& posName, const std::string& type, std::int64_t val) = 0;
    virtual void LogEconomySpend(const std::string& posName, const std::string& type, std::int64_t val) = 0;
    virtual void LogGeneralUserActive(int day, int session) = 0;
    // An event named `campaignName` with the active day and session.
    virtual void LogCampaignEvent(const std::string& campaignName) = 0;

    // --- Advertising (each reads AdVideoPositionName where its event carries it).
    // Nothing by default, so a stand-in written before these existed still builds.
    // A rewarded video opened / a rewarded interstitial was presented.
    virtual void LogShowVideoAd() {}
    virtual void LogShowRewardInterAd() {}
    // A rewarded video / rewarded interstitial loaded or failed to load.
    virtual void LogVideoAdLoad(bool /*isSuccess*/) {}
    virtual void LogRewardInterAdLoad(bool /*isSuccess*/) {}
    // An app-open advertisement was shown (closed after showing) or failed to show.
    virtual void LogAppOpenShowAd(bool /*isSuccess*/) {}
    // An event with typed parameters, to the analytics service only (paid impressions).
    virtual void LogEventFirebase(const std::string& /*eventName*/,
                                  const std::vector<AnalyticParameter>& /*parameters*/) {}
};

}  // namespace pw
