/*
 * Fills process-wide static settings by plain assignment, so whatever the ISSettings accessors
 * return at that moment becomes the current value. RemoteConfigController::BuildDefaults later
 * reads several of the ISCONST::RemoteConfig fields, and its InitConfigGame overwrites them once a
 * fetch is activated. Running Start again after that would put the build values back over the
 * remote ones.
 */
#include "data/IntegrationSettingManager.h"

#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "data/PLUGIN_ID.h"

namespace pw {

void IntegrationSettingManager::Start() {
    InitAdmobConfig();
    InitRemoteConfig();
}

void IntegrationSettingManager::InitAdmobConfig() {
    using A = ISSettings::AdmobConfig;
    // AdmobKey receives the Android ids; this method stores the iOS ids in PLUGIN_ID.
    ISCONST::AdmobKey.banner = A::AdmobAndroidBanner();
    ISCONST::AdmobKey.interstitial = A::AdmobAndroidInter();
    ISCONST::AdmobKey.reward_video = A::AdmobAndroidReward();
    ISCONST::AdmobKey.reward_interstitial = A::AdmobAndroidRewardInter();
    ISCONST::AdmobKey.open_ad = A::AdmobAndroidOpenAd();

    // Both platforms' ids are copied without asking which platform is running, so the choice is
    // left to the code that reads them.
    PLUGIN_ID::ADMOB_ANDROID_BANNER = A::AdmobAndroidBanner();
    PLUGIN_ID::ADMOB_ANDROID_INTERSTITIAL = A::AdmobAndroidInter();
    PLUGIN_ID::ADMOB_ANDROID_REWARD = A::AdmobAndroidReward();
    PLUGIN_ID::ADMOB_ANDROID_REWARD_INTER = A::AdmobAndroidRewardInter();
    PLUGIN_ID::ADMOB_ANDROID_OPEN = A::AdmobAndroidOpenAd();
    PLUGIN_ID::ADMOB_IOS_BANNER = A::AdmobIOSBanner();
    PLUGIN_ID::ADMOB_IOS_INTERSTITIAL = A::AdmobIOSInter();
    PLUGIN_ID::ADMOB_IOS_REWARD = A::AdmobIOSReward();
    PLUGIN_ID::ADMOB_IOS_REWARD_INTER = A::AdmobIOSRewardInter();
    PLUGIN_ID::ADMOB_IOS_OPEN = A::AdmobIOSOpenAd();
}

void IntegrationSettingManager::InitRemoteConfig() {
    using G = ISSettings::GeneralSettings;
    using R = ISSettings::RemoteConfig;
    using D = ISSettings::Debugging;
    ISCONST::General::LinkPolicy = G::LinkPolicy();
    ISCONST::General::LinkTermAndService = G::LinkTermAndService();
    ISCONST::General::PackageNameIOS = G::PackageNameIOS();

    // Most of these come back as remote defaults: LevelStartForShowInterAd, for example, is
    // registered under "first_time_show_inter" and read back into the same field. LevelForTutorial
    // has no key in BuildDefaults, so a fetch leaves it at its build value.
    ISCONST::RemoteConfig::LevelStartForShowInterAd = R::LevelStartShowInter();
    ISCONST::RemoteConfig::WaitTimeBetweenShowInterAd = R::WaitTimeBetweenShowInter();
    ISCONST::RemoteConfig::WaitTimeAfterShowVideoAd = R::WaitTimeAfterShowReward();
    ISCONST::RemoteConfig::WaitTimeBetweenShowOpenAd = R::WaitTimeBetweenShowOpenAd();
    ISCONST::RemoteConfig::RateShowRewardInter = R::RateShowRewardInter();
    ISCONST::RemoteConfig::FirstLevelShowRate = R::FirstLevelShowRate();
    ISCONST::RemoteConfig::NumberLevelBetweenShowRate = R::NumberLevelBetweenShowRate();
    ISCONST::RemoteConfig::LevelForTutorial = R::LevelForTutorial();
    ISCONST::RemoteConfig::EnableGDPR = R::EnableGDPR();
    ISCONST::RemoteConfig::ShowInterWhenClickButton = R::ShowInterWhenClickButton();

    ISCONST::Debugging::EnableDebug = D::EnableDebug();
    ISCONST::Debugging::EnableButtonDebug = D::EnableButtonDebug();
    ISCONST::Debugging::EnableDebugLog = D::EnableDebugLog();
    ISCONST::Debugging::EnableFPS = D::EnableFPS();
}

}  // namespace pw
