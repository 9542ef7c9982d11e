#include "services/AppsFlyerAnalysticController.h"

#include <filesystem>

#include "data/ISCONST.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "services/EventLine.h"
#include "services/EventLogFile.h"

namespace pw {

AppsFlyerAnalysticController::AppsFlyerAnalysticController() : maxFileBytes(EventLogFile::DEFAULT_MAX_BYTES) {}

AppsFlyerAnalysticController::~AppsFlyerAnalysticController() = default;

void AppsFlyerAnalysticController::OnDestroy() {
    _file.reset();
    IAppsFlyerAnalysticController::OnDestroy();
}

EventLogFile& AppsFlyerAnalysticController::File() {
    if (!_file) {
        const std::string dir = folder.empty() ? engine::KeyValueStore::DefaultDirectory() : folder;
        _file = std::make_unique<EventLogFile>(EventLogFile::Options{
            .path = (std::filesystem::path(dir) / ATTRIBUTION_FILE).string(), .maxBytes = maxFileBytes});
    }
    return *_file;
}

void AppsFlyerAnalysticController::Flush() {
    if (_file) _file->Flush();
}

void AppsFlyerAnalysticController::LogRevenue(const std::string& mediation, const std::string& adType, double value,
                                              const std::string& currencyCode) {
    try {
        File().Append(EventLine::Make(REVENUE_EVENT, std::vector<AnalyticParameter>{{"mediation", mediation},
                                                                                   {"network", NETWORK_TYPE},
                                                                                   {"value", value},
                                                                                   {"currency", currencyCode},
                                                                                   {"type", adType}}));
    } catch (...) {
        // A revenue that cannot be recorded is dropped; the advertisement goes on.
    }
}

void AppsFlyerAnalysticController::SetUninstallToken(const std::string& token) {
    _uninstallToken = token;
    try {
        File().Append(EventLine::Make(TOKEN_EVENT, std::vector<AnalyticParameter>{}));
    } catch (...) {
    }
}

void AppsFlyerAnalysticController::SendEvent(const std::string& eventName,
                                             const std::vector<std::pair<std::string, std::string>>& values) {
    try {
        File().Append(EventLine::Make(eventName, values));
    } catch (...) {
    }
}

void AppsFlyerAnalysticController::LogDebug(const std::string& eventName, const std::string& desc) {
    if (!ISCONST::Debugging::ShowDebugLog()) return;
    engine::Log::Info(desc.empty() ? "[Attribution] " + eventName : "[Attribution] " + eventName + " : " + desc);
}

}  // namespace pw
