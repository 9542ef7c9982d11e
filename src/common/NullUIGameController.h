#pragma once
// The interface of a run without a HUD: every state change is ignored and no key
// box is shown.
#include "common/IUIGameController.h"

namespace pw {

class NullUIGameController : public IUIGameController {
public:
    void SetUIOnPlaying() override {}
    void SetUIOnLobby() override {}
    void SetUIComingSoon() override {}
    void SetUIOnWin() override {}
    void SetLevelTitle(int) override {}
    void UpdateStage(int) override {}
    void ShowInterAdnLoadNextLevel() override {}
    void InitBannerAd() override {}
    void StartLoadingWatchRewardAd() override {}
    void StopLoadingWatchRewardAd() override {}
    IKeyFlight* KeyFlight() override { return nullptr; }
};

}  // namespace pw
