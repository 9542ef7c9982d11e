/*
 * Fetches remote values and copies them into the ConfigGame and ISCONST statics.
 * InitializeFirebase registers defaults taken from those same statics, its callback starts the
 * fetch, and FetchComplete activates the result before running InitConfigGame, InitLevelManager
 * and InitSkinConfigs in that order. The defaults are a snapshot, so the statics must hold their
 * build values before InitializeFirebase runs. isFetchDone says that waiting is over, not that
 * remote values were applied: it is also set after a failed or pending fetch.
 */
#include "data/RemoteConfigController.h"

#include <cmath>
#include <limits>

#include "data/ConfigGame.h"
#include "data/DateTime.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "data/JsonRules.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace pw {
namespace {

using engine::Log;
using engine::Str;
using J = JsonRules;
using Error = JsonRules::ReadError;

// Reads remote values in the kind each key holds; a value that is not of its kind
// raises Error, which ends the routine reading it.
struct RemoteValues {
    // Held by reference, so the service must outlive this reader; the Init routines create one on
    // the stack for the length of a single call.
    engine::RemoteConfigService& service;

    std::int32_t Int(const char* key) const {
        auto value = service.GetValue(key);
        auto number = value.AsLong();
        // The raw text is quoted beside the key, so the log shows what was actually received.
        if (!number) throw Error(Str("\"", key, "\" is not an integer: \"", value.text, "\""));
        return static_cast<std::int32_t>(*number);  // taken as 64-bit, narrowed to 32
    }
    bool Bool(const char* key) const {
        auto value = service.GetValue(key);
        auto flag = value.AsBool();
        if (!flag) throw Error(Str("\"", key, "\" is not true or false: \"", value.text, "\""));
        return *flag;
    }
    float Float(const char* key) const {
        auto value = service.GetValue(key);
        auto number = value.AsDouble();
        // Infinity also fails this comparison. Testing before the cast matters because an
        // out-of-range double has no defined float value.
        if (!number || std::abs(*number) > std::numeric_limits<float>::max()) {
            throw Error(Str("\"", key, "\" is not a number in the float range: \"", value.text, "\""));
        }
        return static_cast<float>(*number);
    }
    // Raises no error of its own; most callers take an empty text to mean that nothing was
    // configured.
    std::string Text(const char* key) const { return service.GetString(key); }
};

// Builds the whole map locally, so an error leaves the caller's map alone. {"1":5,"2":10} gives 1
// -> 5 and 2 -> 10 in that order, and names that read as the same integer share one entry, holding
// the last value.
OrderedMap<int, int> ParseIntMap(const std::string& text, const char* key) {
    J::Json json = J::Parse(text, key);
    J::Object(json, key);
    OrderedMap<int, int> out;
    for (const auto& [name, value] : json.items()) out[J::Int32Key(name, key)] = J::Int32(value, J::Path(key, name));
    return out;
}

std::vector<ItemScrollEntity> ParseScrollItems(const std::string& text, const char* key) {
    J::Json json = J::Parse(text, key);
    // Object cannot be used for this check because the top level is a list; each element must then
    // be an object, or the whole list is refused.
    if (!json.is_array()) throw Error(Str("\"", key, "\" is not a JSON array"));
    std::vector<ItemScrollEntity> out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::string where = Str(key, "[", i, "]");
        const J::Json& item = J::Object(json[i], where);
        ItemScrollEntity entity;
        J::Member(item, "package_name", [&](const J::Json& v) {
            // An explicit null and an absent member both end as an empty string, and the entry is
            // still added to the list.
            entity.packageName = J::NullableString(v, J::Path(where, "package_name")).value_or("");
        });
        J::Member(item, "icon_url", [&](const J::Json& v) {
            entity.iconUrl = J::NullableString(v, J::Path(where, "icon_url")).value_or("");
        });
        out.push_back(std::move(entity));
    }
    return out;
}

// Values must be strings; unlike the scroll items, a null here is an error.
OrderedMap<std::string, std::string> ParseStringMap(const std::string& text, const char* key) {
    J::Json json = J::Parse(text, key);
    J::Object(json, key);
    OrderedMap<std::string, std::string> out;
    for (const auto& [name, value] : json.items()) out[name] = J::String(value, J::Path(key, name));
    return out;
}

// Each member holds a list, as in {"a":[1,2]}; a single integer without brackets is refused.
OrderedMap<std::string, std::vector<int>> ParseIntArrayMap(const std::string& text, const char* key) {
    J::Json json = J::Parse(text, key);
    J::Object(json, key);
    OrderedMap<std::string, std::vector<int>> out;
    for (const auto& [name, value] : json.items()) out[name] = J::Int32List(value, J::Path(key, name));
    return out;
}

// Returns the complete list only when every rule was readable, which lets InitSkinConfigs apply
// all of them or none. A rule without "type" or "value" keeps what a default UnlockRequirement
// holds for it.
std::vector<std::pair<std::string, UnlockRequirement>> ParseSkinConfigs(const std::string& text, const char* key) {
    J::Json json = J::Parse(text, key);
    J::Object(json, key);
    std::vector<std::pair<std::string, UnlockRequirement>> out;
    for (const auto& [id, rule] : json.items()) {
        std::string where = J::Path(key, id);
        J::Object(rule, where);
        UnlockRequirement requirement;
        J::Member(rule, "type", [&](const J::Json& v) {
            std::optional<UnlockType> type;
            // The type may be written as a name or as a number, so it is routed by JSON kind.
            // Anything that is neither a string nor a 32-bit integer already fails inside Int32.
            if (v.is_string()) {
                type = ParseUnlockType(v.get<std::string>());
            } else {
                type = UnlockTypeFromNumber(J::Int32(v, J::Path(where, "type")));
            }
            // Both lookups report an unknown type as an empty optional, so one check covers them.
            // Dump keeps the quotes around strings, which makes "2" and 2 distinguishable in the
            // message.
            if (!type) throw Error(Str(J::Path(where, "type"), " is not 0 (Gold) or 1 (Video): ", J::Dump(v)));
            requirement.type = *type;
        });
        J::Member(rule, "value", [&](const J::Json& v) { requirement.value = J::Int32(v, J::Path(where, "value")); });
        out.emplace_back(id, requirement);
    }
    return out;
}

// One guard per routine: the first unreadable value ends it, the values assigned
// before it stay.
template <class Fn>
void Guarded(const char* routine, Fn&& body) {
    // Catching here keeps exceptions out of the service's callback and lets the next Init routine
    // run after this one has failed. std::exception covers ReadError as well as errors raised by
    // the JSON library.
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(Str(routine, " stopped at an unreadable remote value: ", e.what()));
    }
}

}  // namespace

void RemoteConfigController::Awake() {
    BaseController::Awake();
    // With remote configuration switched off, code waiting on isFetchDone can go on at once with
    // the values already in the statics.
    if (!ConfigGame::EnableRemoteConfig) isFetchDone = true;
}

// A service set in _service takes precedence over the shared default instance. The other methods
// go through here, so they all talk to the same one.
engine::RemoteConfigService& RemoteConfigController::service() const {
    return _service ? *_service : engine::RemoteConfigService::DefaultInstance();
}

// Each key's kind must match the reader that InitConfigGame uses for it: integers for Int,
// booleans for Bool, a double for Float. When the remote side supplies nothing for a key, the
// value registered here is read back and the static keeps its setting.
engine::RemoteConfigService::Defaults RemoteConfigController::BuildDefaults() {
    using R = ISCONST::RemoteConfig;
    using C = ConfigGame;
    using I = std::int64_t;
    // Stands for "no remote value" in the JSON-valued keys: their readers skip an empty text and
    // leave the current map or list in place.
    const std::string empty;
    return {
        {"latest_version_code", I{0}},
        {"rate_show_inter_reward", I{R::RateShowRewardInter}},
        {"first_time_show_inter", I{R::LevelStartForShowInterAd}},
        {"show_inter_between_stage", C::ShowInterBetweenStage},
        {"stage_conditions", empty},
        {"show_inter_when_click_button", R::ShowInterWhenClickButton},
        {"inter_frequency", I{R::WaitTimeBetweenShowInterAd}},
        {"inter_video_frequency", I{R::WaitTimeAfterShowVideoAd}},
        {"open_ads_frequency", I{R::WaitTimeBetweenShowOpenAd}},
        {"first_level_show_rate", I{R::FirstLevelShowRate}},
        {"frequency_level_show_rate", I{R::NumberLevelBetweenShowRate}},
        {"gem_gift_first_open", I{C::GemGiftFirstOpen}},
        {"gem_win_level", I{C::GemWinLevel}},
        {"multiple_gem_watch_ad_level", I{C::MultipleGetGemAfterWatchVideoAd}},
        {"gem_by_watch_ad", I{C::GemByWatchAd}},
        {"gem_spend_for_hint", I{C::GemSpendForHint}},
        {"level_show_home", I{C::LevelForShowHome}},
        {"enable_gdpr", R::EnableGDPR},
        {"enable_money_in_game", C::EnableMoneyInGame},
        {"delay_show_ui_win", static_cast<double>(C::DelayShowUIWin)},
        {"number_die_for_show_skip", I{C::NumberDieForShowSkip}},
        {"save_me_countdown", I{C::SaveMeCountDown}},
        {"save_me_by_ad", C::SaveMeByAd},
        {"enable_cross_ad_video", C::EnableCrossAdVideo},
        {"cross_ad_video_rate_product", empty},
        {"number_level_for_start_show_cross_ad_video", I{C::NumberLevelForStartShowCrossAdVideo}},
        {"enable_cross_ad_scroll", C::EnableCrossAdScroll},
        {"cross_ad_scroll_list_item", empty},
        {"level_start_check_internet", I{C::LevelStartCheckInternet}},
        {"check_only_internet_reach_ability", C::CheckOnlyInternetReachAbility},
        {"level_order", empty},
        {"level_special", empty},
        {"level_difficult", empty},
        {"skin_configs", empty},
        {"default_free_skin", C::DefaultFreeSkin},
        {"get_prize_configs", empty},
        {"min_chest_coin", I{C::MinCoin}},
        {"max_chest_coin", I{C::MaxCoin}},
        {"grand_prize_percent", I{C::GrandPrizePercent}},
        {"grand_prize_percent_inc_per_ads", I{C::GrandPrizePercentIncreasePerAds}},
    };
}

void RemoteConfigController::InitializeFirebase() {
    engine::RemoteConfigService& svc = service();
    // A source that is already set is kept together with its timeout; the build settings apply
    // only when there is none. A timeout of zero or less leaves the service's own timeout in
    // force.
    if (svc.source().empty()) {
        svc.SetSource(ISSettings::RemoteConfigSourceUrl());
        if (ISSettings::GeneralSettings::RemoteConfigTimeout() > 0) {
            svc.SetFetchTimeout(ISSettings::GeneralSettings::RemoteConfigTimeout());
        }
    }
    // The callback may run after this controller is gone, so it captures a Ref and checks it
    // instead of capturing the bare pointer.
    engine::Ref<RemoteConfigController> self(this);
    svc.SetDefaultsAsync(BuildDefaults(), [self] {
        RemoteConfigController* controller = self.Get();
        if (!controller) return;
        Log::Info("RemoteConfig configured and ready!");
        // The fetch starts inside the callback, so the defaults are registered before any fetched
        // value arrives.
        controller->FetchDataAsync();
    });
}

void RemoteConfigController::FetchDataAsync() {
    Log::Info("Fetching data...");
    engine::Ref<RemoteConfigController> self(this);
    service().FetchAsync(0.0, [self](const engine::FetchResult& result) {
        if (RemoteConfigController* controller = self.Get()) controller->FetchComplete(result);
    });
}

void RemoteConfigController::FetchComplete(const engine::FetchResult& task) {
    // This switch only writes to the log. Even a cancelled or faulted task continues below, where
    // the service's own record of the last fetch decides what happens.
    switch (task.status) {
        case engine::TaskStatus::Canceled: Log::Info("Fetch canceled."); break;
        case engine::TaskStatus::Faulted:
            Log::Error("Fetch encountered an error.");
            if (!task.error.empty()) Log::Warning(Str("Remote configuration: ", task.error));
            break;
        case engine::TaskStatus::Completed: Log::Info("Fetch completed successfully!"); break;
    }

    engine::RemoteConfigService& svc = service();
    engine::RemoteConfigInfo info = svc.Info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            // Waiting code is released although no values were read; isPending records that the
            // fetch itself had not finished.
            isFetchDone = true;
            isPending = true;
            break;
        case engine::LastFetchStatus::Success: {
            engine::Ref<RemoteConfigController> self(this);
            // The values are read inside the activation callback, because before activation the
            // service would still answer with the earlier ones.
            svc.ActivateAsync([self](bool) {
                RemoteConfigController* controller = self.Get();
                if (!controller) return;
                controller->InitConfigGame();
                controller->InitLevelManager();
                controller->InitSkinConfigs();
                // Set last, so that code which sees the flag finds the Init routines already
                // finished, even if one of them stopped early.
                controller->isFetchDone = true;
                Log::Info(Str("Remote data loaded and ready (last fetch time ",
                              DateTime::FromTimePoint(controller->service().Info().fetchTime).ToString(), ")."));
            });
            break;
        }
        case engine::LastFetchStatus::Failure:
        case engine::LastFetchStatus::NoFetchYet:
            // No Init routine runs on this path, so the statics keep the values they had. A
            // throttled fetch is logged with the time at which the throttling ends; it is not
            // retried here.
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
                Log::Info(Str("Fetch throttled until ", DateTime::FromTimePoint(info.throttledEndTime).ToString()));
            } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            isFetchDone = true;
            break;
    }
}

void RemoteConfigController::DisplayAllKeys() {
    Log::Info("Current Keys:");
    for (const std::string& key : service().Keys()) Log::Info("    " + key);
}

// The order of the reads matters, because the first unreadable value ends the routine. If
// "gem_win_level" holds "abc", GemGiftFirstOpen already has its remote value, while GemWinLevel
// and everything read after it, such as SaveMeCountDown, stay as they were.
void RemoteConfigController::InitConfigGame() {
    RemoteValues remote{service()};
    Guarded("InitConfigGame", [&] {
        using R = ISCONST::RemoteConfig;
        using C = ConfigGame;
        C::LastestVersionCode = remote.Int("latest_version_code");
        R::RateShowRewardInter = remote.Int("rate_show_inter_reward");
        R::LevelStartForShowInterAd = remote.Int("first_time_show_inter");
        C::ShowInterBetweenStage = remote.Bool("show_inter_between_stage");
        if (std::string text = remote.Text("stage_conditions"); !text.empty()) {
            // The map is replaced as a whole, not merged, and only after the text has parsed; a
            // bad text keeps the old conditions but still ends the routine.
            C::StageConditions = ParseIntMap(text, "stage_conditions");
        }
        R::ShowInterWhenClickButton = remote.Bool("show_inter_when_click_button");
        R::WaitTimeBetweenShowInterAd = remote.Int("inter_frequency");
        R::WaitTimeAfterShowVideoAd = remote.Int("inter_video_frequency");
        R::WaitTimeBetweenShowOpenAd = remote.Int("open_ads_frequency");
        R::FirstLevelShowRate = remote.Int("first_level_show_rate");
        R::NumberLevelBetweenShowRate = remote.Int("frequency_level_show_rate");
        R::EnableGDPR = remote.Bool("enable_gdpr");
        C::GemGiftFirstOpen = remote.Int("gem_gift_first_open");
        C::GemWinLevel = remote.Int("gem_win_level");
        C::MultipleGetGemAfterWatchVideoAd = remote.Int("multiple_gem_watch_ad_level");
        C::GemByWatchAd = remote.Int("gem_by_watch_ad");
        C::GemSpendForHint = remote.Int("gem_spend_for_hint");
        C::EnableMoneyInGame = remote.Bool("enable_money_in_game");
        C::LevelForShowHome = remote.Int("level_show_home");
        C::DelayShowUIWin = remote.Float("delay_show_ui_win");
        C::LevelStartCheckInternet = remote.Int("level_start_check_internet");
        C::CheckOnlyInternetReachAbility = remote.Bool("check_only_internet_reach_ability");
        C::MinCoin = remote.Int("min_chest_coin");
        C::MaxCoin = remote.Int("max_chest_coin");
        C::GrandPrizePercent = remote.Int("grand_prize_percent");
        C::GrandPrizePercentIncreasePerAds = remote.Int("grand_prize_percent_inc_per_ads");
        Log::Info(Str("GRANDPRIZE PERCENT: ", C::GrandPrizePercent));
        Log::Info(Str("GRANDPRIZE PERCENT  INC: ", C::GrandPrizePercentIncreasePerAds));
        C::SaveMeCountDown = remote.Int("save_me_countdown");
        C::SaveMeByAd = remote.Bool("save_me_by_ad");
        C::NumberDieForShowSkip = remote.Int("number_die_for_show_skip");
        // Assigned without an empty check, so an empty remote text replaces the current skin id,
        // unlike the JSON texts around it.
        C::DefaultFreeSkin = remote.Text("default_free_skin");
        if (std::string text = remote.Text("get_prize_configs"); !text.empty()) {
            C::GetPrizeConfigs.clear();  // a text that does not parse leaves the list empty
            C::GetPrizeConfigs = J::FloatList(J::Parse(text, "get_prize_configs"), "get_prize_configs");
        }
        C::EnableCrossAdVideo = remote.Bool("enable_cross_ad_video");
        if (std::string text = remote.Text("cross_ad_video_rate_product"); !text.empty()) {
            // Cleared before parsing, as with GetPrizeConfigs: a bad text leaves this list empty
            // and also stops the cross-ad reads below.
            C::CrossAdVideoRateProduct.clear();
            C::CrossAdVideoRateProduct =
                J::Int32List(J::Parse(text, "cross_ad_video_rate_product"), "cross_ad_video_rate_product");
        }
        C::NumberLevelForStartShowCrossAdVideo = remote.Int("number_level_for_start_show_cross_ad_video");
        C::EnableCrossAdScroll = remote.Bool("enable_cross_ad_scroll");
        std::string items = remote.Text("cross_ad_scroll_list_item");
        // Logged before parsing, so a malformed text can be seen in the log just ahead of the
        // error it causes.
        Log::Info("list item scroll ad: " + items);
        // There is no clear beforehand, so a text that fails to parse leaves the previous list in
        // use.
        if (!items.empty()) C::ListItemCrossAdScroll = ParseScrollItems(items, "cross_ad_scroll_list_item");
    });
}

void RemoteConfigController::InitLevelManager() {
    RemoteValues remote{service()};
    Guarded("InitLevelManager", [&] {
        using C = ConfigGame;
        // All three texts are fetched and logged before the first is parsed, so each one appears
        // in the log even when an earlier one is malformed.
        std::string order = remote.Text("level_order");
        std::string special = remote.Text("level_special");
        std::string difficult = remote.Text("level_difficult");
        Log::Info("Init Level Manager: " + order);
        Log::Info("Init Level Manager: " + special);
        Log::Info("Init Level Manager: " + difficult);
        // Scene names from outside are only data here: the level progression checks
        // each one against the registered scenes before it loads anything, so an
        // unknown name can never become a scene load or a path.
        if (!order.empty()) {
            C::LevelOrderList.clear();  // a text that does not parse leaves no level order
            C::LevelOrderList = J::StringList(J::Parse(order, "level_order"), "level_order");
        }
        // Reached only if the order text was empty or readable. A malformed "level_order" ends the
        // routine, and the special and difficult maps then keep their earlier contents.
        if (!special.empty()) {
            C::LevelSpecialDic.Clear();
            C::LevelSpecialDic = ParseStringMap(special, "level_special");
        }
        if (!difficult.empty()) {
            C::LevelDifficultDic.Clear();
            C::LevelDifficultDic = ParseIntArrayMap(difficult, "level_difficult");
        }
        // These look at the resulting lists, not at the remote texts, so nothing is logged for a
        // list that still holds entries from before.
        if (C::LevelOrderList.empty()) Log::Info("No Config Order");
        if (C::LevelSpecialDic.empty()) Log::Info("No Config Special");
        if (C::LevelDifficultDic.empty()) Log::Info("No Config Difficult");
    });
}

void RemoteConfigController::InitSkinConfigs() {
    RemoteValues remote{service()};
    Guarded("InitSkinConfigs", [&] {
        std::string text = remote.Text("skin_configs");
        Log::Info("Init Skins Config: " + text);
        // An empty text is the normal case of no custom rules, so it leaves the routine quietly
        // instead of being handed to the parser, which would report an error.
        if (text.empty()) {
            Log::Info("No Config Skins");
            return;
        }
        // Parsing finishes before the loop begins, so one bad rule means that no skin is changed.
        // {"a":{"type":1,"value":3}} gives skin "a" the type numbered 1 and the value 3.
        for (const auto& [id, requirement] : ParseSkinConfigs(text, "skin_configs")) {
            Log::Info(Str("Skin ", id, " has custom config: Type ", UnlockTypeName(requirement.type), ", price ",
                          requirement.value));
            // Sets the requirement skin by skin; skins that the text does not name keep the one
            // they had.
            ConfigGame::SkinConfig[id] = requirement;
        }
    });
}

}  // namespace pw
