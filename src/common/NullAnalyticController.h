/*
 * Gives the interface's pure virtual operations empty bodies, so callers can log without checking
 * for a service; the advertising, cross-promotion, debug and Flush operations keep the interface's
 * own empty defaults.
 */
#pragma once
// Analytics of a run that reports nowhere: every event is dropped.
#include "common/IAnalyticController.h"

namespace pw {

class NullAnalyticController : public IAnalyticController {
public:
    // The five overloads stand together: declaring any LogEvent here hides the inherited ones from
    // calls through this type.
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int) override {}
    void LogEvent(const std::string&, const std::string&, double) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {}
    void LogLevelStart(int) override {}
    void LogLevelEnd(int, std::int64_t) override {}
    void LogEconomyEarn(const std::string&, const std::string&, std::int64_t) override {}
    void LogEconomySpend(const std::string&, const std::string&, std::int64_t) override {}
    void LogGeneralUserActive(int, int) override {}
    void LogCampaignEvent(const std::string&) override {}
};

}  // namespace pw
