#pragma once
// The build settings as the program reads them: copied from ISSettings by
// IntegrationSettingManager on its first frame; the RemoteConfig values may then
// be overridden once by the remote configuration. Main thread.
#include <string>

#include "data/AdmobKeyEntity.h"

namespace pw {

enum class AdUnitKind { Banner, Interstitial, RewardVideo, RewardInterstitial, OpenAd };

class ISCONST {
public:
    // The unit id the ad network adapter asks with: for a banner, interstitial,
    // rewarded video or rewarded interstitial the AdmobKey id when it is not empty,
    // else the PLUGIN_ID Android id of that kind; for app-open always
    // PLUGIN_ID::ADMOB_ANDROID_OPEN.
    static std::string UnitId(AdUnitKind kind);
    // Puts every holder back to its initial value (tests).
    static void ResetToDefaults();

    static inline AdmobKeyEntity AdmobKey;

    struct RemoteConfig {
        static inline int LevelStartForShowInterAd = 0;
        static inline int WaitTimeBetweenShowInterAd = 0;
        static inline int WaitTimeAfterShowVideoAd = 0;
        static inline int WaitTimeBetweenShowOpenAd = 0;  // seconds between app-open ads
        static inline int RateShowRewardInter = 0;        // percent of reward loads that are interstitial
        static inline int FirstLevelShowRate = 0;
        static inline int NumberLevelBetweenShowRate = 0;
        static inline int LevelForTutorial = 0;
        static inline bool EnableGDPR = false;
        static inline bool ShowInterWhenClickButton = false;
    };

    struct General {
        static inline std::string PackageNameIOS;
        static inline std::string LinkPolicy;
        static inline std::string LinkTermAndService;
    };

    struct Debugging {
        static inline bool EnableDebug = false;
        static inline bool EnableButtonDebug = false;
        static inline bool EnableDebugLog = false;
        static inline bool EnableFPS = false;

        // Each switch counts only together with the master switch.
        static bool ShowButtonDebug() { return EnableDebug && EnableButtonDebug; }
        static bool ShowDebugLog() { return EnableDebug && EnableDebugLog; }
        static bool ShowFPS() { return EnableDebug && EnableFPS; }
    };
};

}  // namespace pw
