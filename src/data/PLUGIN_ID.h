#pragma once
// The ad network's unit ids per platform and kind, copied from the build settings
// (ISSettings) at start; empty until then.
#include <string>

namespace pw {

class PLUGIN_ID {
public:
    static inline std::string ADMOB_ANDROID_BANNER;
    static inline std::string ADMOB_ANDROID_INTERSTITIAL;
    static inline std::string ADMOB_ANDROID_REWARD;
    static inline std::string ADMOB_ANDROID_REWARD_INTER;
    static inline std::string ADMOB_ANDROID_OPEN;
    static inline std::string ADMOB_IOS_BANNER;
    static inline std::string ADMOB_IOS_INTERSTITIAL;
    static inline std::string ADMOB_IOS_REWARD;
    static inline std::string ADMOB_IOS_REWARD_INTER;
    static inline std::string ADMOB_IOS_OPEN;

    // Empties every id (tests).
    static void ResetToDefaults();
};

}  // namespace pw
