/*
 * Loads the integration settings from JSON into one cached object and works out where the assets
 * and the remote configuration are found. A table made by Fields pairs each JSON name with the
 * member it fills, and LoadFile uses it both to read values and to recognise unknown names. Get
 * loads on first use through SettingsFile and AssetsDirectory, so the directory has to be chosen
 * before that. Problems in the file are logged and leave defaults in place.
 */
#include "data/ISSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include "data/JsonRules.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

namespace pw {
namespace {

// Empty means that no directory was set, and AssetsDirectory then looks further.
std::string gAssetsDirectory;
std::unique_ptr<ISSettings> gSettings;

using Target = std::variant<std::string*, int*, bool*, double*>;
// One row of the settings table. The pointer type held in target selects the JSON reader used for
// the value, so a member of a new type needs both a variant alternative and a branch in LoadFile.
struct Field {
    const char* section;
    const char* name;
    Target target;
};

// The rows point into s, so they are usable only while that object lives and stays where it is. A
// setting without a row is never filled, and its name in the file is logged as unknown.
std::vector<Field> Fields(ISSettings& s) {
    auto& g = s.general;
    auto& r = s.remote;
    auto& a = s.admob;
    auto& d = s.debug;
    return {
        {"GeneralSettings", "_PackageNameIOS", &g.packageNameIOS},
        {"GeneralSettings", "_LinkPolicy", &g.linkPolicy},
        {"GeneralSettings", "_LinkTermAndService", &g.linkTermAndService},
        {"GeneralSettings", "_ProbePageUrl", &g.probePageUrl},
        {"GeneralSettings", "_ProbePageMarker", &g.probePageMarker},
        {"GeneralSettings", "_StoreLinkPrefix", &g.storeLinkPrefix},
        {"GeneralSettings", "_RemoteConfigSource", &g.remoteConfigSource},
        {"GeneralSettings", "_RemoteConfigTimeout", &g.remoteConfigTimeout},
        {"GeneralSettings", "_AnalyticsCollectorUrl", &g.analyticsCollectorUrl},
        {"RemoteConfig", "_LevelStartShowInter", &r.levelStartShowInter},
        {"RemoteConfig", "_WaitTimeBetweenShowInter", &r.waitTimeBetweenShowInter},
        {"RemoteConfig", "_WaitTimeAfterShowReward", &r.waitTimeAfterShowReward},
        {"RemoteConfig", "_WaitTimeBetweenShowOpenAd", &r.waitTimeBetweenShowOpenAd},
        {"RemoteConfig", "_RateShowRewardInter", &r.rateShowRewardInter},
        {"RemoteConfig", "_FirstLevelShowRate", &r.firstLevelShowRate},
        {"RemoteConfig", "_NumberLevelBetweenShowRate", &r.numberLevelBetweenShowRate},
        {"RemoteConfig", "_LevelForTutorial", &r.levelForTutorial},
        {"RemoteConfig", "_EnableGDPR", &r.enableGDPR},
        {"RemoteConfig", "_ShowInterWhenClickButton", &r.showInterWhenClickButton},
        {"AdmobConfig", "_AdmobAndroidAppId", &a.admobAndroidAppId},
        {"AdmobConfig", "_AdmobIOSAppId", &a.admobIOSAppId},
        {"AdmobConfig", "_AdmobAndroidBanner", &a.admobAndroidBanner},
        {"AdmobConfig", "_AdmobIOSBanner", &a.admobIOSBanner},
        {"AdmobConfig", "_AdmobAndroidInter", &a.admobAndroidInter},
        {"AdmobConfig", "_AdmobIOSInter", &a.admobIOSInter},
        {"AdmobConfig", "_AdmobAndroidReward", &a.admobAndroidReward},
        {"AdmobConfig", "_AdmobIOSReward", &a.admobIOSReward},
        {"AdmobConfig", "_AdmobAndroidRewardInter", &a.admobAndroidRewardInter},
        {"AdmobConfig", "_AdmobIOSRewardInter", &a.admobIOSRewardInter},
        {"AdmobConfig", "_AdmobAndroidOpenAd", &a.admobAndroidOpenAd},
        {"AdmobConfig", "_AdmobIOSOpenAd", &a.admobIOSOpenAd},
        {"Debugging", "_EnableDebug", &d.enableDebug},
        {"Debugging", "_EnableButtonDebug", &d.enableButtonDebug},
        {"Debugging", "_EnableDebugLog", &d.enableDebugLog},
        {"Debugging", "_EnableFPS", &d.enableFPS},
    };
}

}  // namespace

void ISSettings::SetAssetsDirectory(const std::string& dir) {
    gAssetsDirectory = dir;
    // Destroys the cached object, so references obtained from Get() or the static accessors before
    // this call must not be used afterwards. The next Get() reads the file in the new directory.
    gSettings.reset();
}

// The order is the directory set by code, then the environment variable, then "assets" relative to
// the working directory. An environment variable that is set but empty counts as unset.
std::string ISSettings::AssetsDirectory() {
    if (!gAssetsDirectory.empty()) return gAssetsDirectory;
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? std::string(env) : std::string("assets");
}

std::string ISSettings::SettingsFile() {
    return (std::filesystem::path(AssetsDirectory()) / "config" / FILE_NAME).string();
}

// The result of a failed load is cached too: the defaults stay, and the file is not tried again
// until SetAssetsDirectory drops them.
const ISSettings& ISSettings::Get() {
    if (!gSettings) gSettings = std::make_unique<ISSettings>(LoadFile(SettingsFile()));
    return *gSettings;
}

std::string ISSettings::RemoteConfigSourceUrl() {
    const std::string& source = Get().general.remoteConfigSource;
    if (!source.empty()) return source;
    // The embedded file is given as a URL, so callers can fetch it the same way as a remote
    // source.
    return engine::HttpClient::FileUrl(
        (std::filesystem::path(AssetsDirectory()) / "config" / DEFAULT_REMOTE_CONFIG_FILE).string());
}

ISSettings ISSettings::LoadFile(const std::string& path) {
    using J = JsonRules;
    // Starts with the member defaults, and the early returns below hand back exactly these,
    // including the 10 second remoteConfigTimeout.
    ISSettings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(engine::Str("Integration settings: cannot read \"", path,
                                       "\"; every setting stays empty"));
        return settings;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    J::Json root;
    // Whatever either check throws ends the load here, before a single field is assigned.
    try {
        root = J::Parse(buffer.str(), path);
        J::Object(root, path);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Str("Integration settings: ", e.what(), "; every setting stays empty"));
        return settings;
    }

    std::set<std::string> known;
    for (const Field& f : Fields(settings)) {
        // Recorded before the section and value checks, so the set holds the whole table even when
        // the file lacks some of it.
        known.insert(std::string(f.section) + "/" + f.name);
        auto section = root.find(f.section);
        // Skipped without a message because the section loop below reports it once: a file without
        // "Debugging" gives one error, not four warnings.
        if (section == root.end() || !section->is_object()) continue;
        auto value = section->find(f.name);
        if (value == section->end()) {
            engine::Log::Warning(engine::Str("Integration settings: \"", path, "\" has no ", f.section, ".", f.name,
                                             "; it stays at its default"));
            continue;
        }
        std::string what = engine::Str("\"", path, "\" field ", f.section, ".", f.name);
        try {
            // The lambda is instantiated for each pointer type, and if constexpr keeps only the
            // assignment that fits; without it the mismatched ones would not compile. A reader
            // that throws does so before the assignment, so the member keeps its default and the
            // loop goes on with the next field.
            std::visit(
                [&](auto* target) {
                    using T = std::remove_pointer_t<decltype(target)>;
                    if constexpr (std::is_same_v<T, std::string>) *target = J::String(*value, what);
                    if constexpr (std::is_same_v<T, int>) *target = J::Int32(*value, what);
                    if constexpr (std::is_same_v<T, bool>) *target = J::Bool(*value, what);
                    if constexpr (std::is_same_v<T, double>) *target = J::Number(*value, what);
                },
                f.target);
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Str("Integration settings: ", e.what(), "; it stays at its default"));
        }
    }
    for (const char* section : {"GeneralSettings", "RemoteConfig", "AdmobConfig", "Debugging"}) {
        auto it = root.find(section);
        if (it == root.end() || !it->is_object()) {
            engine::Log::Error(engine::Str("Integration settings: \"", path, "\" has no object \"", section,
                                           "\"; its settings stay at their defaults"));
            continue;
        }
        for (const auto& [name, value] : it->items()) {
            // The section is part of the key, so a correct name in the wrong place is caught:
            // "_EnableFPS" under "RemoteConfig" becomes "RemoteConfig/_EnableFPS", which is not in
            // the set.
            if (!known.count(std::string(section) + "/" + name)) {
                engine::Log::Warning(engine::Str("Integration settings: \"", path, "\" has the unknown field ",
                                                 section, ".", name, "; ignored"));
            }
        }
    }
    return settings;
}

}  // namespace pw
