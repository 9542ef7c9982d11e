/*
 * Puts the shared flags back to their start values, leaving the loading start time empty rather
 * than zero.
 */
#include "common/GameInfo.h"

namespace pw {

void GameInfo::ResetToDefaults() {
    TimeLoadingStart.reset();
    IsCampainDayChange = false;
    IsLastestCheckNetworkFail = false;
    IsLastestCheckInternetFail = false;
    IsPopupNoInternetShow = false;
    // Cleared one by one, so an event arriving meanwhile can leave its flag set.
    for (std::atomic<bool>* flag : {&IsPauseByShowOtherAds, &IsRewardCloseCallback, &IsRewardShowCallback,
                                    &IsRewardShowFailCallback, &IsRewardLoadedCallback, &IsRewardLoadFailCallback,
                                    &IsRewardEarnedCallback}) {
        flag->store(false);
    }
}

}  // namespace pw
