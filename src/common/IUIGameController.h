#pragma once
// What the game asks of the in-level interface (the HUD) that survives scene
// loads: its state per screen, the level title, the stage marks, the banner and
// the reward button's loading state. The meta layer implements it and registers it
// with the root controller; until then the root holds NullUIGameController.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace pw {

class IKeyFlight;

class IUIGameController : public engine::Component {
public:
    virtual void SetUIOnPlaying() = 0;
    virtual void SetUIOnLobby() = 0;
    // The placeholder level shown when no playable level is left.
    virtual void SetUIComingSoon() = 0;
    virtual void SetUIOnWin() = 0;
    // Kept for the board tutorials' callers: the tutorial shows no state of its own.
    virtual void SetUIOnTutorial() {}
    // Shows "Level " and `levelVal` + 1 (`levelVal` is the zero-based level position).
    virtual void SetLevelTitle(int levelVal) = 0;
    // Marks board index `stage` as the current one.
    virtual void UpdateStage(int stage) = 0;
    // After a loss on the first board: the level is loaded again through the sequencer.
    virtual void ShowInterAdnLoadNextLevel() = 0;
    // Hides the advertisement banner and its panel.
    virtual void InitBannerAd() = 0;
    virtual void StartLoadingWatchRewardAd() = 0;
    virtual void StopLoadingWatchRewardAd() = 0;
    // The advertisement button that shows the loading state (the level's Skip, the
    // second chance); nullptr: none.
    virtual void SetButtonAdsTrigger(engine::Button* /*button*/) {}
    // The key box a collected key flies into; nullptr when it is not shown.
    virtual IKeyFlight* KeyFlight() = 0;
};

}  // namespace pw
