/*
 * Passes the start and end of reward advertisement loading to the button in buttonAdsTrigger;
 * without one, only the start's log line remains.
 */
#include "common/IUIGameController.h"

#include "common/ButtonAd.h"
#include "engine/core/Log.h"

namespace pw {

void IUIGameController::StartLoadingWatchRewardAd() {
    engine::Log::Info("Start loadding watch reward ad");
    if (ButtonAd* button = buttonAdsTrigger.Get()) button->SetLoading();
}

void IUIGameController::StopLoadingWatchRewardAd() {
    if (ButtonAd* button = buttonAdsTrigger.Get()) button->SetLoadDone();
}

}  // namespace pw
