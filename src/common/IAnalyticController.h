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
#include <vector>

#include "common/AnalyticParameter.h"
#include "engine/core/Component.h"

namespace pw {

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

    // Prepared typed parameters, to the analytics service only (the paid
    // advertising impression).
    virtual void LogEventFirebase(const std::string& /*eventName*/,
                                  const std::vector<AnalyticParameter>& /*parameters*/) {}

    // --- Advertising (each reads AdVideoPositionName, or IsRewardUseInterAd).
    // A rewarded video opened.
    virtual void LogShowVideoAd() {}
    // A rewarded interstitial was presented.
    virtual void LogShowRewardInterAd() {}
    // A reward was granted for an advertisement: the rewarded-interstitial event
    // when IsRewardUseInterAd, else the video's.
    virtual void LogWatchVideoAd(const std::string& /*rewardType*/, const std::string& /*positionName*/) {}
    virtual void LogVideoAdLoad(bool /*isSuccess*/) {}
    virtual void LogRewardInterAdLoad(bool /*isSuccess*/) {}
    // An app-open advertisement was shown (true) or failed to show.
    virtual void LogAppOpenShowAd(bool /*isSuccess*/) {}

    // --- Cross-promotion; `id` is the promoted package.
    virtual void LogCrossAdVideoShow(const std::string& /*id*/) {}
    virtual void LogCrossAdVideoClick(const std::string& /*id*/) {}
    virtual void LogCrossScrollClick(const std::string& /*id*/) {}

    // --- The debug log line alone; nothing is sent.
    virtual void LogString(const std::string& /*eventName*/, const std::string& /*desc*/) {}
    virtual void LogDic(const std::string& /*eventName*/,
                        const std::vector<std::pair<std::string, std::string>>& /*parameters*/) {}

    // Puts every event logged so far on disk; blocks until it is there. The root
    // calls it when the application pauses or quits.
    virtual void Flush() {}
};

}  // namespace pw
