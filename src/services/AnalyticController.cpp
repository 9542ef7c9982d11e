/*
 * Turns game happenings into named analytics events and hands them to a local event sink and to
 * the attribution service. The specific Log methods choose an event name and its parameters, some
 * adding the saved day and session, and pass them to Send, which decides who receives them. The
 * sink is made on the first event that needs it and released in OnDestroy. LogString and LogDic
 * stand apart: they write only to the console log.
 */
#include "services/AnalyticController.h"

#include "common/ANALYTIC_EVENT.h"
#include "common/BaseController.h"
#include "common/IAppsFlyerAnalysticController.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISSettings.h"
#include "engine/core/Log.h"
#include "services/EventLine.h"
#include "services/EventLogFile.h"
#include "services/EventSink.h"

namespace pw {

using engine::Log;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Each value is kept as text, so a number given this way is recorded as a string, unlike one
// passed through the int or double overloads.
std::vector<AnalyticParameter> FromTexts(const Texts& texts) {
    std::vector<AnalyticParameter> parameters;
    parameters.reserve(texts.size());
    for (const auto& [name, value] : texts) parameters.emplace_back(name, value);
    return parameters;
}

const char* SuccessOrFailed(bool isSuccess) { return isSuccess ? "success" : "failed"; }

}  // namespace

AnalyticController::AnalyticController()
    : maxFileBytes(EventLogFile::DEFAULT_MAX_BYTES), collectorUrl(ISSettings::GeneralSettings::AnalyticsCollectorUrl()) {}

AnalyticController::~AnalyticController() = default;

void AnalyticController::Awake() {
    IAnalyticController::Awake();
    LogString("Test analytics", "");
}

void AnalyticController::OnDestroy() {
    // Writes what is still queued and ends the writer thread.
    _sink.reset();
    IAnalyticController::OnDestroy();
}

// Created on first use, with folder, maxFileBytes and collectorUrl as they are at that moment. Set
// those before the first event is sent; while the sink lives, changing them here does not reach
// it.
EventSink& AnalyticController::Sink() {
    if (!_sink) {
        _sink = std::make_unique<EventSink>(EventSink::Options{.folder = folder,
                                                              .fileName = ANALYTICS_FILE,
                                                              .service = "analytics",
                                                              .maxFileBytes = maxFileBytes,
                                                              .collectorUrl = collectorUrl});
    }
    return *_sink;
}

// Asking for the file does not create the sink: the result is null until an event has been
// appended, and again after OnDestroy. The pointer belongs to the sink and must not be kept beyond
// it.
EventLogFile* AnalyticController::file() { return _sink ? &_sink->file() : nullptr; }

EventCollector* AnalyticController::collector() { return _sink ? _sink->collector() : nullptr; }

void AnalyticController::Flush() {
    // With no sink there is nothing queued, so none is made just to be flushed.
    if (_sink) _sink->Flush();
}

// ---------------------------------------------------------------- sending

void AnalyticController::Send(const std::string& eventName, const std::vector<AnalyticParameter>& parameters,
                              bool attribution) {
    // Switched off, this stops the sink, the attribution service and the console line alike.
    // Without a root controller the event is dropped as well.
    if (!ConfigGame::EnableAnalytics) return;
    try {
        IRootController* root = BaseController::MainController();
        if (!root) return;
        // Readiness gates the sink and the console line but not the attribution call, so an event
        // sent before the services are initialized still reaches the attribution service if there
        // is one.
        const bool usable = root->IsServiceInitialized();
        if (usable) Sink().Append(EventLine::Make(eventName, parameters));
        // Leaving here also skips the console line at the end, so events sent without attribution
        // are not echoed to the log.
        if (!attribution) return;
        if (IAppsFlyerAnalysticController* attributionService = root->Attribution()) {
            Texts texts;
            texts.reserve(parameters.size());
            // The attribution service takes its parameters as pairs of text, so typed values are
            // converted for it; the sink above received them with their types.
            for (const AnalyticParameter& p : parameters) texts.emplace_back(p.name, p.AsText());
            attributionService->SendEvent(eventName, texts);
            attributionService->LogDebug(eventName, "");
        }
        if (usable) Log::Info(DebugLine(eventName, parameters));
    } catch (...) {
        // Analytics never stops the game: a failed event is dropped without a word.
    }
}

// Joins the parameters in order with semicolons: a = 1 and b = 2 give "{a : 1; b : 2}", and an
// empty list gives "{}". The colour tags are part of the returned text.
std::string AnalyticController::DebugLine(const std::string& eventName,
                                          const std::vector<AnalyticParameter>& parameters) {
    std::string text = "{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += "; ";
        text += parameters[i].name + " : " + parameters[i].AsText();
    }
    text += "}";
    return "[<color=orange>Analytics</color>] <color=yellow>" + eventName + " : " + text + "</color>";
}

// Works on its own copy of the list and appends day and session after the caller's parameters.
// Both come from the saved game at the time of the call, so the save must be up to date before the
// event is logged.
std::vector<AnalyticParameter> AnalyticController::WithDayAndSession(std::vector<AnalyticParameter> parameters) const {
    const SaveGameData& saved = DataManager::Instance().SaveGameData();
    parameters.emplace_back("day", saved.UserActiveDay);
    parameters.emplace_back("session", saved.UserActiveSession);
    return parameters;
}

// ---------------------------------------------------------------- generic

void AnalyticController::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void AnalyticController::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

void AnalyticController::LogEvent(const std::string& eventName, const std::string& paramName, double paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

void AnalyticController::LogEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
    Send(eventName, {{paramName, paramValue}});
}

void AnalyticController::LogEvent(const std::string& eventName, const Texts& parameters) {
    Send(eventName, FromTexts(parameters));
}

void AnalyticController::LogEventFirebase(const std::string& eventName,
                                          const std::vector<AnalyticParameter>& parameters) {
    // The false keeps the event from the attribution service; it goes to the sink alone.
    Send(eventName, parameters, false);
}

// ---------------------------------------------------------------- specific

void AnalyticController::LogLevelStart(int level) {
    // The level is sent as text, under the same parameter name as in LogLevelEnd, so the two
    // events can be matched by it.
    Send(ANALYTIC_EVENT::LEVEL_START, WithDayAndSession({{"level_name", std::to_string(level)}}));
}

void AnalyticController::LogLevelEnd(int level, std::int64_t defeatTimes) {
    // The level is text here but defeat_times stays an integer.
    Send(ANALYTIC_EVENT::LEVEL_END,
         WithDayAndSession({{"level_name", std::to_string(level)}, {"defeat_times", defeatTimes}}));
}

void AnalyticController::LogEconomyEarn(const std::string& posName, const std::string& type, std::int64_t val) {
    // The place goes out as "source" for earnings but as "item_name" for spending, though both
    // methods call it posName.
    Send(ANALYTIC_EVENT::ECONOMY_EARN,
         WithDayAndSession({{"source", posName}, {"virtual_currency_name", type}, {"value", val}}));
}

void AnalyticController::LogEconomySpend(const std::string& posName, const std::string& type, std::int64_t val) {
    Send(ANALYTIC_EVENT::ECONOMY_SPEND,
         WithDayAndSession({{"item_name", posName}, {"virtual_currency_name", type}, {"value", val}}));
}

void AnalyticController::LogGeneralUserActive(int day, int session) {
    // Day and session come from the caller. Passing this list through WithDayAndSession would add
    // both names a second time.
    Send(ANALYTIC_EVENT::GENERAL_USER_ACTIVE, {{"day", day}, {"session", session}});
}

void AnalyticController::LogCampaignEvent(const std::string& campaignName) {
    // The campaign's name is itself the event name, and the only parameters are day and session.
    Send(campaignName, WithDayAndSession({}));
}

// ---------------------------------------------------------------- advertising

void AnalyticController::LogShowVideoAd() {
    // The position is read from the shared AdVideoPositionName field, so it must be set before the
    // ad is reported. The load results and the rewarded interstitial read the same field.
    Send(ANALYTIC_EVENT::AD_VIDEO_SHOW, {{"ad_video_position", AdVideoPositionName}});
}

void AnalyticController::LogShowRewardInterAd() {
    Send(ANALYTIC_EVENT::AD_REWARD_INTER_SHOW, {{"ad_inter_reward_position", AdVideoPositionName}});
}

void AnalyticController::LogWatchVideoAd(const std::string& rewardType, const std::string& positionName) {
    // The flag selects both the event and its parameter names, so it must still describe the ad
    // just watched when the reward is logged. Unlike the show and load events, this one takes its
    // position from the argument.
    if (IsRewardUseInterAd) {
        Send(ANALYTIC_EVENT::AD_REWARD_INTER_REWARD,
             {{"ad_inter_reward_position", positionName}, {"ad_inter_reward_type", rewardType}});
    } else {
        Send(ANALYTIC_EVENT::AD_VIDEO_REWARD, {{"ad_video_position", positionName}, {"ad_video_rewardType", rewardType}});
    }
}

void AnalyticController::LogVideoAdLoad(bool isSuccess) {
    // Success and failure are separate events here, whereas LogAppOpenShowAd sends one event with
    // the result as a parameter.
    Send(isSuccess ? ANALYTIC_EVENT::AD_VIDEO_LOAD_SUCCESS : ANALYTIC_EVENT::AD_VIDEO_LOAD_FAILED,
         {{"ad_video_position", AdVideoPositionName}});
}

void AnalyticController::LogRewardInterAdLoad(bool isSuccess) {
    Send(isSuccess ? ANALYTIC_EVENT::AD_REWARD_INTER_LOAD_SUCCESS : ANALYTIC_EVENT::AD_REWARD_INTER_LOAD_FAILED,
         {{"ad_inter_reward_position", AdVideoPositionName}});
}

void AnalyticController::LogAppOpenShowAd(bool isSuccess) {
    Send(ANALYTIC_EVENT::APP_OPEN_SHOW_AD, {{"app_open_result", SuccessOrFailed(isSuccess)}});
}

// ---------------------------------------------------------------- cross-promotion

void AnalyticController::LogCrossAdVideoShow(const std::string& id) {
    // The position is fixed: cross-promotion videos are reported under WIN_UI for both show and
    // click, and icon clicks under POPUP_SETTING.
    Send(ANALYTIC_EVENT::CROSS_VIDEO_SHOW, {{"cross_video_package", id}, {"cross_video_position", WIN_UI}});
}

void AnalyticController::LogCrossAdVideoClick(const std::string& id) {
    Send(ANALYTIC_EVENT::CROSS_VIDEO_CLICK, {{"cross_video_package", id}, {"cross_video_position", WIN_UI}});
}

void AnalyticController::LogCrossScrollClick(const std::string& id) {
    Send(ANALYTIC_EVENT::CROSS_SCROLL_CLICK, {{"cross_icon_package", id}, {"cross_icon_position", POPUP_SETTING}});
}

// ---------------------------------------------------------------- debug lines

void AnalyticController::LogString(const std::string& eventName, const std::string& desc) {
    // An empty description drops the separator too, so the line does not end in a dangling colon.
    if (desc.empty()) {
        Log::Info("[<color=orange>Analytics</color>] <color=yellow>" + eventName + "</color>");
    } else {
        Log::Info("[<color=orange>Analytics</color>] <color=yellow>" + eventName + " : " + desc + "</color>");
    }
}

void AnalyticController::LogDic(const std::string& eventName, const Texts& parameters) {
    // Goes straight to the log without passing through Send, so it prints even when analytics is
    // switched off and records no event.
    Log::Info(DebugLine(eventName, FromTexts(parameters)));
}

}  // namespace pw
