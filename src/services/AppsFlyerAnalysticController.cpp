/*
 * Turns revenue, uninstall token and event reports into JSON lines for one sink. The reporting
 * methods build a line with EventLine and pass it to Sink(), which creates the sink on the first
 * report, so the seam fields are read at that moment. Flush and the two accessors work only on a
 * sink that already exists and never create one.
 */
#include "services/AppsFlyerAnalysticController.h"

#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "engine/core/Log.h"
#include "services/EventLine.h"
#include "services/EventLogFile.h"
#include "services/EventSink.h"

namespace pw {

AppsFlyerAnalysticController::AppsFlyerAnalysticController()
    : maxFileBytes(EventLogFile::DEFAULT_MAX_BYTES), collectorUrl(ISSettings::GeneralSettings::AnalyticsCollectorUrl()) {}

AppsFlyerAnalysticController::~AppsFlyerAnalysticController() = default;

void AppsFlyerAnalysticController::OnDestroy() {
    // The sink goes before the base class is torn down. Sink() would build a new one if a report
    // came after this.
    _sink.reset();
    IAppsFlyerAnalysticController::OnDestroy();
}

EventSink& AppsFlyerAnalysticController::Sink() {
    if (!_sink) {
        // The seam fields are read here only, so changing them once a sink exists has no effect on
        // it.
        _sink = std::make_unique<EventSink>(EventSink::Options{.folder = folder,
                                                              .fileName = ATTRIBUTION_FILE,
                                                              .service = "attribution",
                                                              .maxFileBytes = maxFileBytes,
                                                              .collectorUrl = collectorUrl});
    }
    return *_sink;
}

EventLogFile* AppsFlyerAnalysticController::file() { return _sink ? &_sink->file() : nullptr; }

EventCollector* AppsFlyerAnalysticController::collector() { return _sink ? _sink->collector() : nullptr; }

void AppsFlyerAnalysticController::Flush() {
    if (_sink) _sink->Flush();
}

void AppsFlyerAnalysticController::LogRevenue(const std::string& mediation, const std::string& adType, double value,
                                              const std::string& currencyCode) {
    // Sink() is called inside the try, so a failure to create the sink is swallowed like a failure
    // to build the line.
    try {
        // Naming the vector type selects the typed overload of Make, which keeps "value" a JSON
        // number instead of a text.
        Sink().Append(EventLine::Make(REVENUE_EVENT, std::vector<AnalyticParameter>{{"mediation", mediation},
                                                                                   {"network", NETWORK_TYPE},
                                                                                   {"value", value},
                                                                                   {"currency", currencyCode},
                                                                                   {"type", adType}}));
    } catch (...) {
        // A revenue that cannot be recorded is dropped; the advertisement goes on.
    }
}

void AppsFlyerAnalysticController::SetUninstallToken(const std::string& token) {
    // Stored before the try, so the token is kept even when its line cannot be recorded.
    _uninstallToken = token;
    try {
        // The empty vector is typed because a bare {} would fit both overloads of Make.
        Sink().Append(EventLine::Make(TOKEN_EVENT, std::vector<AnalyticParameter>{}));
    } catch (...) {
    }
}

void AppsFlyerAnalysticController::SendEvent(const std::string& eventName,
                                             const std::vector<std::pair<std::string, std::string>>& values) {
    try {
        Sink().Append(EventLine::Make(eventName, values));
    } catch (...) {
    }
}

void AppsFlyerAnalysticController::LogDebug(const std::string& eventName, const std::string& desc) {
    if (!ISCONST::Debugging::ShowDebugLog()) return;
    // An empty description leaves out the separator: "start" gives "[Attribution] start", and with
    // "ok" it gives "[Attribution] start : ok".
    engine::Log::Info(desc.empty() ? "[Attribution] " + eventName : "[Attribution] " + eventName + " : " + desc);
}

}  // namespace pw
