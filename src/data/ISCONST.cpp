/*
 * Picks ad unit ids from the shared static AdmobKey with built-in ids as fallback, and resets the
 * static settings holders. UnitId reads AdmobKey at the time of the call, so a later change to it
 * shows in the next call.
 */
#include "data/ISCONST.h"

#include "data/PLUGIN_ID.h"

namespace pw {

std::string ISCONST::UnitId(AdUnitKind kind) {
    auto choose = [](const std::string& key, const std::string& fallback) { return key.empty() ? fallback : key; };
    switch (kind) {
        case AdUnitKind::Banner: return choose(AdmobKey.banner, PLUGIN_ID::ADMOB_ANDROID_BANNER);
        case AdUnitKind::Interstitial: return choose(AdmobKey.interstitial, PLUGIN_ID::ADMOB_ANDROID_INTERSTITIAL);
        case AdUnitKind::RewardVideo: return choose(AdmobKey.reward_video, PLUGIN_ID::ADMOB_ANDROID_REWARD);
        case AdUnitKind::RewardInterstitial:
            return choose(AdmobKey.reward_interstitial, PLUGIN_ID::ADMOB_ANDROID_REWARD_INTER);
        case AdUnitKind::OpenAd: return PLUGIN_ID::ADMOB_ANDROID_OPEN;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// The holders are static and keep their values for the whole process. The values here repeat the
// initialisers in the header, so a new field or a changed default has to be entered in both
// places.
void ISCONST::ResetToDefaults() {
    AdmobKey = AdmobKeyEntity();
    RemoteConfig::LevelStartForShowInterAd = 0;
    RemoteConfig::WaitTimeBetweenShowInterAd = 0;
    RemoteConfig::WaitTimeAfterShowVideoAd = 0;
    RemoteConfig::WaitTimeBetweenShowOpenAd = 0;
    RemoteConfig::RateShowRewardInter = 0;
    RemoteConfig::FirstLevelShowRate = 0;
    RemoteConfig::NumberLevelBetweenShowRate = 0;
    RemoteConfig::LevelForTutorial = 0;
    RemoteConfig::EnableGDPR = false;
    RemoteConfig::ShowInterWhenClickButton = false;
    General::PackageNameIOS.clear();
    General::LinkPolicy.clear();
    General::LinkTermAndService.clear();
    Debugging::EnableDebug = false;
    Debugging::EnableButtonDebug = false;
    Debugging::EnableDebugLog = false;
    Debugging::EnableFPS = false;
}

}  // namespace pw
