/*
 * Checks how the integration settings travel from a JSON file to the static values that hold them
 * for the rest of the program. ISSettings reads config/ISSettings.json below the assets directory,
 * and IntegrationSettingManager copies the result into ISCONST and PLUGIN_ID during a runtime
 * tick. UnitId and the debug switches are then tested on those statics directly, without a file.
 * Because the statics outlive a test, the fixture resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/IntegrationSettingManager.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "data/PLUGIN_ID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TempDir.h"

namespace {

using pw::AdUnitKind;
using pw::ISCONST;
using pw::ISSettings;
using pw::PLUGIN_ID;

// Holds the temporary assets folder and guards the process-wide state. A test that needs a file
// calls UseSettings before anything asks for the settings; the others set the statics by hand.
class IntegrationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The tests below rely on these resets: the debug test expects the master switch to be
        // off, and the unit id test expects the keys it does not set to be unset.
        ISCONST::ResetToDefaults();
        PLUGIN_ID::ResetToDefaults();
    }
    void TearDown() override {
        // The temporary folder goes away with the fixture, so the settings must stop pointing at
        // it before the next test runs.
        ISSettings::SetAssetsDirectory("");
        ISCONST::ResetToDefaults();
        PLUGIN_ID::ResetToDefaults();
        engine::Log::SetEcho(true);
    }

    // An assets folder whose settings file is `settings`.
    void UseSettings(const nlohmann::json& settings) {
        // An output file stream does not create missing folders, so without this step the settings
        // file would not be written.
        std::filesystem::create_directories(tmp / "config");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the directory is announced.
        std::ofstream(tmp / "config/ISSettings.json") << settings.dump(2);
        ISSettings::SetAssetsDirectory(tmp.path());
    }

    testing_fs::TempDir tmp;
};

// Every field a distinct value, so a swapped copy shows.
nlohmann::json DistinctSettings() {
    // The ad ids start with a- for Android and i- for iOS, and the eight numbers run from 1 to 8,
    // so a wrong value also tells which field it came from. Flags have two values at most, so the
    // debug flags alternate between true and false to expose a swap of neighbours.
    return {
        {"GeneralSettings",
         {{"_PackageNameIOS", "ios.pkg"}, {"_LinkPolicy", "https://example.com/policy"},
          {"_LinkTermAndService", "https://example.com/terms"}, {"_ProbePageUrl", "https://example.com/"},
          {"_ProbePageMarker", "Example"}, {"_StoreLinkPrefix", "https://store/?id="}, {"_RemoteConfigSource", ""},
          {"_RemoteConfigTimeout", 4}}},
        {"RemoteConfig",
         {{"_LevelStartShowInter", 1}, {"_WaitTimeBetweenShowInter", 2}, {"_WaitTimeAfterShowReward", 3},
          {"_WaitTimeBetweenShowOpenAd", 4}, {"_RateShowRewardInter", 5}, {"_FirstLevelShowRate", 6},
          {"_NumberLevelBetweenShowRate", 7}, {"_LevelForTutorial", 8}, {"_EnableGDPR", true},
          {"_ShowInterWhenClickButton", true}}},
        {"AdmobConfig",
         {{"_AdmobAndroidAppId", "a-app"}, {"_AdmobIOSAppId", "i-app"}, {"_AdmobAndroidBanner", "a-banner"},
          {"_AdmobIOSBanner", "i-banner"}, {"_AdmobAndroidInter", "a-inter"}, {"_AdmobIOSInter", "i-inter"},
          {"_AdmobAndroidReward", "a-reward"}, {"_AdmobIOSReward", "i-reward"},
          {"_AdmobAndroidRewardInter", "a-rinter"}, {"_AdmobIOSRewardInter", "i-rinter"},
          {"_AdmobAndroidOpenAd", "a-open"}, {"_AdmobIOSOpenAd", "i-open"}}},
        {"Debugging",
         {{"_EnableDebug", true}, {"_EnableButtonDebug", false}, {"_EnableDebugLog", true}, {"_EnableFPS", false}}},
    };
}

TEST_F(IntegrationSettingsTest, TheManagerCopiesTheSettingsOnItsFirstFrame) {
    UseSettings(DistinctSettings());
    engine::Runtime rt;
    // Adding the component must not copy anything yet; the check on the next line would catch a
    // copy made while the component is being attached.
    engine::GameObject::Create("Settings")->AddComponent<pw::IntegrationSettingManager>();
    EXPECT_TRUE(ISCONST::AdmobKey.banner.empty()) << "nothing is copied before the first frame";
    // One frame of a sixtieth of a second is enough for the copy to happen.
    rt.Tick(1.0 / 60.0);

    // The keys in use are the Android ones here, while PLUGIN_ID keeps the ids of both platforms
    // side by side.
    EXPECT_EQ(ISCONST::AdmobKey.banner, "a-banner");
    EXPECT_EQ(ISCONST::AdmobKey.interstitial, "a-inter");
    EXPECT_EQ(ISCONST::AdmobKey.reward_video, "a-reward");
    EXPECT_EQ(ISCONST::AdmobKey.reward_interstitial, "a-rinter");
    EXPECT_EQ(ISCONST::AdmobKey.open_ad, "a-open");
    EXPECT_EQ(PLUGIN_ID::ADMOB_ANDROID_BANNER, "a-banner");
    EXPECT_EQ(PLUGIN_ID::ADMOB_ANDROID_INTERSTITIAL, "a-inter");
    EXPECT_EQ(PLUGIN_ID::ADMOB_ANDROID_REWARD, "a-reward");
    EXPECT_EQ(PLUGIN_ID::ADMOB_ANDROID_REWARD_INTER, "a-rinter");
    EXPECT_EQ(PLUGIN_ID::ADMOB_ANDROID_OPEN, "a-open");
    EXPECT_EQ(PLUGIN_ID::ADMOB_IOS_BANNER, "i-banner");
    EXPECT_EQ(PLUGIN_ID::ADMOB_IOS_INTERSTITIAL, "i-inter");
    EXPECT_EQ(PLUGIN_ID::ADMOB_IOS_REWARD, "i-reward");
    EXPECT_EQ(PLUGIN_ID::ADMOB_IOS_REWARD_INTER, "i-rinter");
    EXPECT_EQ(PLUGIN_ID::ADMOB_IOS_OPEN, "i-open");

    EXPECT_EQ(ISCONST::General::PackageNameIOS, "ios.pkg");
    EXPECT_EQ(ISCONST::General::LinkPolicy, "https://example.com/policy");
    EXPECT_EQ(ISCONST::General::LinkTermAndService, "https://example.com/terms");

    using R = ISCONST::RemoteConfig;
    // Comparing the numbers as one list shows the whole mapping when it fails: the position in the
    // list is the value the file gave to that field.
    EXPECT_EQ((std::vector<int>{R::LevelStartForShowInterAd, R::WaitTimeBetweenShowInterAd, R::WaitTimeAfterShowVideoAd,
                                R::WaitTimeBetweenShowOpenAd, R::RateShowRewardInter, R::FirstLevelShowRate,
                                R::NumberLevelBetweenShowRate, R::LevelForTutorial}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(R::EnableGDPR);
    EXPECT_TRUE(R::ShowInterWhenClickButton);

    EXPECT_TRUE(ISCONST::Debugging::EnableDebug);
    EXPECT_FALSE(ISCONST::Debugging::EnableButtonDebug);
    EXPECT_TRUE(ISCONST::Debugging::EnableDebugLog);
    EXPECT_FALSE(ISCONST::Debugging::EnableFPS);
    EXPECT_EQ(ISSettings::GeneralSettings::ProbePageMarker(), "Example");
    // The file holds the integer 4, which is accepted for this setting although it is compared as
    // a floating-point number.
    EXPECT_EQ(ISSettings::GeneralSettings::RemoteConfigTimeout(), 4.0);
}

// Sets the plug-in id for all five kinds but the key for just three. The interstitial and the
// rewarded interstitial have no key, so they show the fallback, and OpenAd shows that its key is
// passed over even when it is set.
TEST_F(IntegrationSettingsTest, TheUnitIdPrefersTheKeyInUseElseTheAndroidId) {
    PLUGIN_ID::ADMOB_ANDROID_BANNER = "plugin-banner";
    PLUGIN_ID::ADMOB_ANDROID_INTERSTITIAL = "plugin-inter";
    PLUGIN_ID::ADMOB_ANDROID_REWARD = "plugin-reward";
    PLUGIN_ID::ADMOB_ANDROID_REWARD_INTER = "plugin-rinter";
    PLUGIN_ID::ADMOB_ANDROID_OPEN = "plugin-open";
    ISCONST::AdmobKey.banner = "key-banner";
    ISCONST::AdmobKey.reward_video = "key-reward";
    ISCONST::AdmobKey.open_ad = "key-open";
    EXPECT_EQ(ISCONST::UnitId(AdUnitKind::Banner), "key-banner");
    EXPECT_EQ(ISCONST::UnitId(AdUnitKind::Interstitial), "plugin-inter");
    EXPECT_EQ(ISCONST::UnitId(AdUnitKind::RewardVideo), "key-reward");
    EXPECT_EQ(ISCONST::UnitId(AdUnitKind::RewardInterstitial), "plugin-rinter");
    EXPECT_EQ(ISCONST::UnitId(AdUnitKind::OpenAd), "plugin-open") << "app-open always takes the plug-in id";

    // Both holders have to be reset, as either one left filled would still supply an id: a
    // remaining plugin-open would answer for OpenAd.
    ISCONST::ResetToDefaults();
    PLUGIN_ID::ResetToDefaults();
    for (auto kind : {AdUnitKind::Banner, AdUnitKind::Interstitial, AdUnitKind::RewardVideo,
                      AdUnitKind::RewardInterstitial, AdUnitKind::OpenAd}) {
        EXPECT_EQ(ISCONST::UnitId(kind), "");
    }
}

// Each display needs its own flag and EnableDebug together. The three flags are on from the start,
// so the change from hidden to shown comes from the master switch alone.
TEST_F(IntegrationSettingsTest, DebugDisplaysNeedTheMasterSwitch) {
    ISCONST::Debugging::EnableButtonDebug = true;
    ISCONST::Debugging::EnableDebugLog = true;
    ISCONST::Debugging::EnableFPS = true;
    EXPECT_FALSE(ISCONST::Debugging::ShowButtonDebug());
    EXPECT_FALSE(ISCONST::Debugging::ShowDebugLog());
    EXPECT_FALSE(ISCONST::Debugging::ShowFPS());
    ISCONST::Debugging::EnableDebug = true;
    EXPECT_TRUE(ISCONST::Debugging::ShowButtonDebug());
    EXPECT_TRUE(ISCONST::Debugging::ShowDebugLog());
    EXPECT_TRUE(ISCONST::Debugging::ShowFPS());
}

TEST_F(IntegrationSettingsTest, AMissingFileLeavesEverySettingEmpty) {
    // The capture has to exist before Get(), because that is where the complaint about the file is
    // logged.
    engine::LogCapture log;
    ISSettings::SetAssetsDirectory(tmp / "nowhere");
    const ISSettings& s = ISSettings::Get();
    EXPECT_EQ(log.CountContaining("cannot read"), 1);
    // The message must carry the path, so that whoever reads the log can see which folder was
    // tried.
    EXPECT_EQ(log.CountContaining("nowhere"), 1);
    EXPECT_TRUE(s.admob.admobAndroidBanner.empty());
    EXPECT_FALSE(s.remote.enableGDPR);
}

TEST_F(IntegrationSettingsTest, AFieldOfTheWrongKindIsNamedAndKeepsItsDefault) {
    // Starts from settings that are otherwise good, so the fields left alone have values that
    // differ from their defaults.
    auto settings = DistinctSettings();
    settings["RemoteConfig"]["_FirstLevelShowRate"] = "three";
    // A number is not taken for a flag: 1 is reported and EnableDebug stays false.
    settings["Debugging"]["_EnableDebug"] = 1;
    // A name that matches no field is reported as well, which brings a misspelt setting to light.
    settings["AdmobConfig"]["_AdmobTypo"] = "x";
    UseSettings(settings);
    engine::LogCapture log;
    const ISSettings& s = ISSettings::Get();
    EXPECT_EQ(log.CountContaining("RemoteConfig._FirstLevelShowRate"), 1);
    EXPECT_EQ(log.CountContaining("Debugging._EnableDebug"), 1);
    EXPECT_EQ(log.CountContaining("AdmobConfig._AdmobTypo"), 1);
    // The file would have given 6 here; the text "three" is dropped and the default 0 stays.
    EXPECT_EQ(s.remote.firstLevelShowRate, 0);
    EXPECT_FALSE(s.debug.enableDebug);
    EXPECT_EQ(s.remote.numberLevelBetweenShowRate, 7) << "the other fields are read";
}

TEST_F(IntegrationSettingsTest, TheShippedSettingsFileReadsWithoutComplaint) {
    const char* assets = std::getenv("PLANKWALK_ASSETS");
    if (!assets) GTEST_SKIP() << "PLANKWALK_ASSETS is set when CTest runs this";
    engine::LogCapture log;
    // The file is loaded by its path into a local value, so this test does not go through the
    // assets directory that the fixture manages.
    ISSettings s = ISSettings::LoadFile(std::string(assets) + "/config/ISSettings.json");
    // An entry above or below Info fails the test and prints its own text, which names the problem
    // in the file.
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
    EXPECT_FALSE(s.general.probePageUrl.empty());
    EXPECT_FALSE(s.general.probePageMarker.empty());
    EXPECT_FALSE(s.general.storeLinkPrefix.empty());
    // With the master switch off, the separate debug displays stay hidden whatever their own flags
    // say.
    EXPECT_FALSE(s.debug.enableDebug);
}

}  // namespace
