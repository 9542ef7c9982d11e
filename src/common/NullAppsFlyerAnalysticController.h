#pragma once
// Attribution of a run that reports nowhere: revenue and tokens are dropped.
#include "common/IAppsFlyerAnalysticController.h"

namespace pw {

class NullAppsFlyerAnalysticController : public IAppsFlyerAnalysticController {
public:
    void LogRevenue(const std::string&, const std::string&, double, const std::string&) override {}
    void SetUninstallToken(const std::string&) override {}
};

}  // namespace pw
