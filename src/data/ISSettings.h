#pragma once
// The build settings shipped with the game: ad unit ids, the starting values of
// the advertising and rating schedule, links, service addresses and debug switches.
//
// Read once from <assets>/config/ISSettings.json on first use of Get(). The file's
// member names are the settings' names ("_LinkPolicy", ...). A missing file, or a
// field of the wrong kind, is logged with the file and field, and that value keeps
// its empty default; the game goes on.
#include <string>

namespace pw {

class ISSettings {
public:
    // The settings object, loaded on first use and cached.
    static const ISSettings& Get();
    // Where the game's assets are: set before first use (the game's --assets flag);
    // it drops the cached settings. Default: $PLANKWALK_ASSETS, else "assets".
    static void SetAssetsDirectory(const std::string& dir);
    static std::string AssetsDirectory();
    static std::string SettingsFile();
    // Reads one settings file (see above for failures).
    static ISSettings LoadFile(const std::string& path);
    // The remote configuration source: the setting when it is not empty, else the
    // embedded default file <assets>/config/remote_config.json.
    static std::string RemoteConfigSourceUrl();

    static constexpr const char* DirName = "IntegrationSettings";
    static constexpr const char* AssetDir = "Assets/IntegrationSettings/Resources/";
    static constexpr const char* FILE_NAME = "ISSettings.json";
    static constexpr const char* DEFAULT_REMOTE_CONFIG_FILE = "remote_config.json";

    struct GeneralSettings {
        std::string packageNameIOS;      // "_PackageNameIOS": copied, not read further
        std::string linkPolicy;          // "_LinkPolicy": privacy policy, opened from the consent popup
        std::string linkTermAndService;  // "_LinkTermAndService": copied, not read further
        std::string probePageUrl;        // "_ProbePageUrl": the page the connection test fetches
        std::string probePageMarker;     // "_ProbePageMarker": text that page carries in its first 80 characters
        std::string storeLinkPrefix;     // "_StoreLinkPrefix": store page address before the package id
        std::string remoteConfigSource;  // "_RemoteConfigSource": http(s):// or file:// address, empty = embedded
        double remoteConfigTimeout = 10.0;  // "_RemoteConfigTimeout": seconds a fetch may take
        std::string analyticsCollectorUrl;  // "_AnalyticsCollectorUrl": http(s):// address events are also sent to; empty = none

        static const std::string& PackageNameIOS() { return Get().general.packageNameIOS; }
        static const std::string& LinkPolicy() { return Get().general.linkPolicy; }
        static const std::string& LinkTermAndService() { return Get().general.linkTermAndService; }
        static const std::string& ProbePageUrl() { return Get().general.probePageUrl; }
        static const std::string& ProbePageMarker() { return Get().general.probePageMarker; }
        static const std::string& StoreLinkPrefix() { return Get().general.storeLinkPrefix; }
        static const std::string& RemoteConfigSource() { return Get().general.remoteConfigSource; }
        static double RemoteConfigTimeout() { return Get().general.remoteConfigTimeout; }
        static const std::string& AnalyticsCollectorUrl() { return Get().general.analyticsCollectorUrl; }
    };

    struct RemoteConfig {
        int levelStartShowInter = 0;          // "_LevelStartShowInter"
        int waitTimeBetweenShowInter = 0;     // "_WaitTimeBetweenShowInter"
        int waitTimeAfterShowReward = 0;      // "_WaitTimeAfterShowReward"
        int waitTimeBetweenShowOpenAd = 0;    // "_WaitTimeBetweenShowOpenAd", seconds
        int rateShowRewardInter = 0;          // "_RateShowRewardInter", percent
        int firstLevelShowRate = 0;           // "_FirstLevelShowRate"
        int numberLevelBetweenShowRate = 0;   // "_NumberLevelBetweenShowRate"
        int levelForTutorial = 0;             // "_LevelForTutorial"
        bool enableGDPR = false;              // "_EnableGDPR"
        bool showInterWhenClickButton = false;  // "_ShowInterWhenClickButton"

        static int LevelStartShowInter() { return Get().remote.levelStartShowInter; }
        static int WaitTimeBetweenShowInter() { return Get().remote.waitTimeBetweenShowInter; }
        static int WaitTimeAfterShowReward() { return Get().remote.waitTimeAfterShowReward; }
        static int WaitTimeBetweenShowOpenAd() { return Get().remote.waitTimeBetweenShowOpenAd; }
        static int RateShowRewardInter() { return Get().remote.rateShowRewardInter; }
        static int FirstLevelShowRate() { return Get().remote.firstLevelShowRate; }
        static int NumberLevelBetweenShowRate() { return Get().remote.numberLevelBetweenShowRate; }
        static int LevelForTutorial() { return Get().remote.levelForTutorial; }
        static bool EnableGDPR() { return Get().remote.enableGDPR; }
        static bool ShowInterWhenClickButton() { return Get().remote.showInterWhenClickButton; }
    };

    // Ad unit and application ids ("_AdmobAndroidBanner", ...). The two application
    // ids belong to the ad network client's own build settings.
    struct AdmobConfig {
        std::string admobAndroidAppId, admobIOSAppId;
        std::string admobAndroidBanner, admobIOSBanner;
        std::string admobAndroidInter, admobIOSInter;
        std::string admobAndroidReward, admobIOSReward;
        std::string admobAndroidRewardInter, admobIOSRewardInter;
        std::string admobAndroidOpenAd, admobIOSOpenAd;

        static const std::string& AdmobAndroidAppId() { return Get().admob.admobAndroidAppId; }
        static const std::string& AdmobIOSAppId() { return Get().admob.admobIOSAppId; }
        static const std::string& AdmobAndroidBanner() { return Get().admob.admobAndroidBanner; }
        static const std::string& AdmobIOSBanner() { return Get().admob.admobIOSBanner; }
        static const std::string& AdmobAndroidInter() { return Get().admob.admobAndroidInter; }
        static const std::string& AdmobIOSInter() { return Get().admob.admobIOSInter; }
        static const std::string& AdmobAndroidReward() { return Get().admob.admobAndroidReward; }
        static const std::string& AdmobIOSReward() { return Get().admob.admobIOSReward; }
        static const std::string& AdmobAndroidRewardInter() { return Get().admob.admobAndroidRewardInter; }
        static const std::string& AdmobIOSRewardInter() { return Get().admob.admobIOSRewardInter; }
        static const std::string& AdmobAndroidOpenAd() { return Get().admob.admobAndroidOpenAd; }
        static const std::string& AdmobIOSOpenAd() { return Get().admob.admobIOSOpenAd; }
    };

    // Each of the last three takes effect only together with enableDebug.
    struct Debugging {
        bool enableDebug = false;        // "_EnableDebug"
        bool enableButtonDebug = false;  // "_EnableButtonDebug"
        bool enableDebugLog = false;     // "_EnableDebugLog"
        bool enableFPS = false;          // "_EnableFPS"

        static bool EnableDebug() { return Get().debug.enableDebug; }
        static bool EnableButtonDebug() { return Get().debug.enableButtonDebug; }
        static bool EnableDebugLog() { return Get().debug.enableDebugLog; }
        static bool EnableFPS() { return Get().debug.enableFPS; }
    };

    GeneralSettings general;
    RemoteConfig remote;
    AdmobConfig admob;
    Debugging debug;
};

}  // namespace pw
