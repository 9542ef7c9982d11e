#pragma once
// Flags shared across the game's parts for the length of a run; all start false
// or empty. Main thread, except the advertising flags, which the ad network sets
// on its own thread and the adapter polls every frame (hence atomic).
#include <atomic>
#include <optional>

namespace pw {

class GameInfo {
public:
    // When the loading screen began, in the engine's unscaled seconds
    // (engine::Time::unscaledTime); the level sequencer reports the loading time from it.
    static inline std::optional<double> TimeLoadingStart;
    // This start is the first of a new day (or of the very first day).
    static inline bool IsCampainDayChange = false;
    // The last reachability test failed.
    static inline bool IsLastestCheckNetworkFail = false;
    // The last probe-page test failed.
    static inline bool IsLastestCheckInternetFail = false;
    // The no-connection popup is open; the periodic network check waits meanwhile.
    static inline bool IsPopupNoInternetShow = false;

    // The application lost focus because an advertisement is showing.
    static inline std::atomic<bool> IsPauseByShowOtherAds{false};
    // A rewarded advertisement event arrived and waits for the main thread.
    static inline std::atomic<bool> IsRewardCloseCallback{false};
    static inline std::atomic<bool> IsRewardShowCallback{false};
    static inline std::atomic<bool> IsRewardShowFailCallback{false};
    static inline std::atomic<bool> IsRewardLoadedCallback{false};
    static inline std::atomic<bool> IsRewardLoadFailCallback{false};
    static inline std::atomic<bool> IsRewardEarnedCallback{false};

    // Every flag back to its start value (a fresh run in tests).
    static void ResetToDefaults();
};

}  // namespace pw
