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

class PopupBase;
class PopupComplete;
class PopupFullScreen;
class PopupOpenChest;
class PopupSaveMe;
class PopupSkins;
class PopupUnlockSkin;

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
    void ShowNoInternetPopup() override;
    void ShowLoadingPopup() override;
    void HideLoadingPopup() override;

    // Raised after any popup has hidden itself (a screen under the popups, such as
    // the lobby, refreshes then).
    engine::Event<> OnPopupHidden;

    // Whether a shown popup is drawn over `popup` (shown after it).
    bool AnyShownOver(const PopupBase& popup) const;
    // The shown popup nothing shown is drawn over; nullptr when none is shown.
    PopupBase* TopPopup() const;
    // The back key: the top popup closes as its close button would close it. One
    // without a close button (a level result, the loading card) stays and keeps
    // the key. False when no popup is shown.
    bool CloseTopPopup() override;

    // --- The popups, one slot each.
    engine::Ref<PopupBase> PopupSetting;
    engine::Ref<PopupBase> PopupRate;
    engine::Ref<PopupBase> PopupGDPR;
    engine::Ref<PopupBase> PopupUpdateNewVersion;
    engine::Ref<PopupBase> PopupNoInternet;
    engine::Ref<PopupBase> PopupLoading;
    engine::Ref<PopupBase> PopupAlert;
    engine::Ref<PopupBase> PopupDebug;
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
    engine::Ref<PopupBase> PopupNewPuzzleItem;

    void Awake() override;
    void Start() override;

private:
    void ShowSlot(const engine::Ref<PopupBase>& slot, const char* name);
    // Slots found empty so far, each reported once.
    std::vector<std::string> _reportedEmpty;
};

}  // namespace pw
