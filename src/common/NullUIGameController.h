#pragma once
// The interface of a run without a HUD: every state change is ignored and no key
// box is shown; a reward button named as buttonAdsTrigger still shows its loading
// state.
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
    IKeyFlight* KeyFlight() override { return nullptr; }
};

}  // namespace pw
