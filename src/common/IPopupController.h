#pragma once
// What the game asks of the owner of all popups: the popup queue, hiding every
// popup when a scene has loaded, and the minor popups other parts open by name.
// The meta layer implements it; until then the root holds NullPopupController.
#include <functional>
#include <string>

#include "common/NewPuzzleItem.h"
#include "engine/core/Component.h"

namespace pw {

class IPopupController : public engine::Component {
public:
    // Shows the next queued popup, or runs the queue's final action when it is empty.
    virtual void ProcessNext() = 0;
    // Deactivates every popup at once: no Hide, no callbacks, the queue unchanged.
    virtual void HideAll() = 0;
    virtual void ShowRatePopup() = 0;
    // The no-connection popup; it keeps GameInfo::IsPopupNoInternetShow while open.
    virtual void ShowNoInternetPopup() = 0;
    virtual void ShowLoadingPopup() = 0;
    virtual void HideLoadingPopup() = 0;

    // --- The level's results. Each is false, with nothing shown, when this
    // controller has no such popup; the level then goes on without it.
    // The level-complete popup: pays the level's gems and starts the level-won
    // chain; `isGetReward` says whether the level also grants the prize chest.
    virtual bool ShowPopupComplete(bool /*isGetReward*/) { return false; }
    // The second chance after a lost board other than the first.
    virtual bool ShowPopupSaveMe() { return false; }
    // --- Rewards. Each is false, with nothing shown, when there is no such popup.
    // The skin-unlocked popup for `skinId`; `onHide` runs once when the player
    // closes it.
    virtual bool ShowUnlockSkin(const std::string& /*skinId*/, std::function<void()> /*onHide*/) { return false; }
    // The decor-unlocked popup for the decor item `decorId`; `onHide` as above.
    virtual bool ShowUnlockDecor(const std::string& /*decorId*/, std::function<void()> /*onHide*/) { return false; }
    // The skin and room-decoration screens (the lobby's buttons open them).
    virtual bool ShowSkinsPopup() { return false; }
    virtual bool ShowDecorPopup() { return false; }
    // --- Minor popups, opened by the HUD, the shell and the ad policy. Each is
    // false, with nothing shown, when there is no such popup.
    virtual bool ShowSettingPopup() { return false; }
    virtual bool ShowDebugPopup() { return false; }
    virtual bool ShowUpdateNewVersionPopup() { return false; }
    // The consent popup; game time stands still while it shows.
    virtual bool ShowGDPRPopup() { return false; }
    // A short message with an OK button (no advertisement could be had, ...).
    virtual bool ShowAlert(const std::string& /*message*/) { return false; }
    // Closes the topmost open popup (Escape on a desktop); false when none is open.
    virtual bool CloseTopPopup() { return false; }
    // Whether some popup is open over the scene (desktop keys leave the board alone then).
    virtual bool AnyPopupOpen() const { return false; }
    // The announcement of a piece kind a board offers for the first time; it hides
    // itself after a few seconds.
    virtual bool ShowNewPuzzleItem(NewPuzzleItem /*item*/) { return false; }
};

}  // namespace pw
