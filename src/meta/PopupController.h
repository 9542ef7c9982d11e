#pragma once
// The owner of every popup and of the queue of full-screen popups that follow one
// another after a won level.
//
// It lives on the root controller's object, survives scene loads, and registers
// itself with the root when it is created. The popups are its children, each
// held in the slot of its name; a slot whose popup does not exist yet is empty,
// and asking to show it does nothing.
//
// The queue: whoever starts a chain sets FinalAction, queues the popups that
// follow the first, and shows the first itself; each popup of the chain calls
// ProcessNext() when the player is done with it. Popups earlier in the chain stay
// up under the next; the scene load at the end hides them all (HideAll).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/IPopupController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace pw {

class PopupAlert;
class PopupBase;
class PopupComplete;
class PopupDebug;
class PopupFullScreen;
class PopupGDPR;
class PopupLoading;
class PopupNewPuzzleItem;
class PopupNoInternet;
class PopupOpenChest;
class PopupRate;
class PopupSaveMe;
class PopupSetting;
class PopupSkins;
class PopupUnlockSkin;
class PopupUpdateNewVersion;

class PopupController : public IPopupController {
public:
    // --- The popup queue.
    // Shows the next queued popup; when the queue is empty, runs FinalAction once
    // (it is used up: a second call finds none and logs an error). A queued popup
    // that no longer exists is passed over.
    void ProcessNext() override;
    // Deactivates every popup below the controller at once: no Hide, no callbacks,
    // the queue unchanged.
    void HideAll() override;
    std::deque<engine::Ref<PopupFullScreen>> PopupQueue;
    // What the chain ends with; set (replaced) by whoever fills the queue.
    std::function<void()> FinalAction;

    // --- The level's results.
    bool ShowPopupComplete(bool isGetReward) override;
    bool ShowPopupSaveMe() override;

    // --- Room decoration.
    bool ShowUnlockDecor(const std::string& decorId, std::function<void()> onHide) override;
    bool ShowDecorPopup() override;
    // --- Skins.
    // The skin-unlocked popup for `skinId`; `onHide` runs once, when the player
    // goes on from it.
    bool ShowUnlockSkin(const std::string& skinId, std::function<void()> onHide) override;
    // The skin collection.
    bool ShowSkinsPopup() override;

    // --- Minor popups (shown when their slot is filled).
    void ShowRatePopup() override;
    // Not shown again while it is open.
    void ShowNoInternetPopup() override;
    void ShowLoadingPopup() override;
    void HideLoadingPopup() override;
    bool ShowSettingPopup() override;
    // False, with nothing shown, without the debug switches.
    bool ShowDebugPopup() override;
    bool ShowUpdateNewVersionPopup() override;
    bool ShowGDPRPopup() override;
    bool ShowAlert(const std::string& message) override;
    bool ShowNewPuzzleItem(NewPuzzleItem item) override;

    // Raised after any popup has hidden itself (a screen under the popups, such as
    // the lobby, refreshes then).
    engine::Event<> OnPopupHidden;

    // Whether a shown popup is drawn over `popup` (shown after it).
    bool AnyShownOver(const PopupBase& popup) const;
    // The shown popup nothing shown is drawn over; nullptr when none is shown.
    PopupBase* TopPopup() const;
    // The back key: the top popup closes as its close button would close it (the
    // small notices by their OK; see PopupBase::CloseByBack). One that cannot be
    // left so (a level result, the consent, the busy indicator) stays and keeps
    // the key. False when no popup is shown.
    bool CloseTopPopup() override;
    bool AnyPopupOpen() const override { return TopPopup() != nullptr; }

    // --- The popups, one slot each.
    engine::Ref<pw::PopupSetting> PopupSetting;
    engine::Ref<pw::PopupRate> PopupRate;
    engine::Ref<pw::PopupGDPR> PopupGDPR;
    engine::Ref<pw::PopupUpdateNewVersion> PopupUpdateNewVersion;
    engine::Ref<pw::PopupNoInternet> PopupNoInternet;
    engine::Ref<pw::PopupLoading> PopupLoading;
    engine::Ref<pw::PopupAlert> PopupAlert;
    engine::Ref<pw::PopupDebug> PopupDebug;
    engine::Ref<pw::PopupComplete> PopupComplete;
    engine::Ref<pw::PopupSaveMe> PopupSaveMe;
    engine::Ref<PopupFullScreen> PopupOpenChest;
    engine::Ref<PopupFullScreen> PopupGetPrize;
    engine::Ref<pw::PopupSkins> PopupSkins;
    engine::Ref<pw::PopupUnlockSkin> PopupUnlockSkin;
    engine::Ref<PopupBase> PopupUnlockDecor;
    // The room decoration panel over the lobby.
    engine::Ref<PopupBase> PopupDecor;
    engine::Ref<PopupBase> PopupTutorial;
    engine::Ref<pw::PopupNewPuzzleItem> PopupNewPuzzleItem;

    void Awake() override;
    void Start() override;

private:
    // Shows the popup in `slot`; false (said once per slot) when it is empty.
    bool ShowSlot(PopupBase* popup, const char* name);
    // Slots found empty so far, each reported once.
    std::vector<std::string> _reportedEmpty;
};

}  // namespace pw
