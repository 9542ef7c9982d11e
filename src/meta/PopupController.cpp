/*
 * Owns the popups' slots and decides which popup appears, which one is on top and what follows a
 * finished one. A request takes the popup from its slot, fills in what it needs to display and
 * then shows it; an empty slot gives up without showing anything. Chained full-screen popups go
 * through PopupQueue and end in FinalAction, both filled from outside before ProcessNext runs. The
 * stacking questions and the back key work from the popups found below this object, not from the
 * slots.
 */
#include "meta/PopupController.h"

#include <algorithm>
#include <optional>

#include "common/BaseController.h"
#include "common/IRootController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "meta/PopupAlert.h"
#include "engine/ui/Button.h"
#include "meta/PopupBase.h"
#include "meta/PopupComplete.h"
#include "meta/PopupDebug.h"
#include "meta/PopupFullScreen.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupLoading.h"
#include "meta/PopupNewPuzzleItem.h"
#include "meta/PopupNoInternet.h"
#include "meta/PopupRate.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupSetting.h"
#include "meta/PopupUpdateNewVersion.h"
#include "meta/PopupUnlockDecor.h"
#include "data/DecorCatalogue.h"
#include "engine/render/Sprite.h"
#include "meta/PopupSkins.h"
#include "meta/PopupUnlockSkin.h"

namespace pw {

using engine::Log;
using engine::Str;

// The root may be absent, in which case the controller still wakes but is registered nowhere.
void PopupController::Awake() {
    IPopupController::Awake();
    if (IRootController* root = BaseController::MainController()) root->RegisterPopup(this);
}

void PopupController::Start() {
    IPopupController::Start();
    engine::DontDestroyOnLoad(&gameObject());
}

void PopupController::ProcessNext() {
    // Dead entries are dropped until one popup can be shown, so one call shows at most one. With a
    // dead entry followed by two live ones, the first call drops the dead one and shows the second
    // entry, and the next call shows the third.
    while (!PopupQueue.empty()) {
        // Copied, not referenced: pop_front destroys the queue's own element.
        engine::Ref<PopupFullScreen> next = PopupQueue.front();
        PopupQueue.pop_front();
        if (PopupFullScreen* popup = next.Get()) {
            popup->Show();
            return;
        }
        Log::Warning("PopupController: a queued popup no longer exists; going on with the next");
    }
    if (!FinalAction) {
        Log::Error("PopupController: the popup queue has ended and there is no final action");
        return;
    }
    // Used up before it runs: a chain ends once, even if asked twice (a second
    // "next level" would skip a level).
    std::function<void()> action = std::move(FinalAction);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This
    // happens before the call so that an action which sets a new FinalAction keeps it.
    FinalAction = nullptr;
    action();
}

void PopupController::HideAll() {
    for (PopupBase* popup : gameObject().GetComponentsInChildren<PopupBase>(true)) popup->gameObject().SetActive(false);
}

// Sibling order decides between popups with the same parent: for a popup at index 3, a shown
// sibling at 5 is over it and one at 2 is not. Indexes under different parents can't be compared,
// so a shown popup with another parent counts as over it.
bool PopupController::AnyShownOver(const PopupBase& popup) const {
    const engine::Transform& below = popup.transform();
    for (PopupBase* other : gameObject().GetComponentsInChildren<PopupBase>(false)) {
        if (other == &popup || !other->isShown()) continue;
        if (other->transform().parent() != below.parent() ||
            other->transform().GetSiblingIndex() > below.GetSiblingIndex())
            return true;
    }
    return false;
}

PopupBase* PopupController::TopPopup() const {
    PopupBase* top = nullptr;
    // Each shown popup is tested against the other shown ones. With shown siblings at 2, 5 and 7,
    // only the one at 7 has nothing over it and becomes the top.
    for (PopupBase* popup : gameObject().GetComponentsInChildren<PopupBase>(false)) {
        if (popup->isShown() && !AnyShownOver(*popup)) top = popup;
    }
    return top;
}

bool PopupController::CloseTopPopup() {
    PopupBase* top = TopPopup();
    if (!top) return false;
    // Most popups close as their close button would; the small notices have their
    // own way, and the consent or the busy indicator wait for their own end.
    if (!top->CloseByBack()) Log::Info(Str("PopupController: '", top->gameObject().name(), "' stays open"));
    return true;
}

bool PopupController::ShowPopupComplete(bool isGetReward) {
    // The slot has the same name as its type and hides it inside the class, hence the pw:: in
    // front of the type here and in the methods below.
    pw::PopupComplete* popup = PopupComplete.Get();
    if (!popup) return false;
    // Set before Show, so the popup already has the flag when it opens.
    popup->isGetReward = isGetReward;
    popup->Show();
    return true;
}

bool PopupController::ShowPopupSaveMe() {
    pw::PopupSaveMe* popup = PopupSaveMe.Get();
    if (!popup) return false;
    popup->Show();
    return true;
}

bool PopupController::ShowUnlockDecor(const std::string& decorId, std::function<void()> onHide) {
    // The slot is typed as PopupBase, so the cast gives null for an empty slot as well as for a
    // popup of another type.
    auto* popup = dynamic_cast<pw::PopupUnlockDecor*>(PopupUnlockDecor.Get());
    std::optional<DecorItem> item = DecorCatalogue::Loaded().Find(decorId);
    // Both checks come before anything is changed. On false, onHide is dropped without being run,
    // so the caller has to go on by itself.
    if (!popup || !item) return false;
    popup->UpdateDecor(engine::Sprite::Load(item->icon));
    popup->ShowWith(std::move(onHide));
    return true;
}

bool PopupController::ShowDecorPopup() {
    PopupBase* popup = PopupDecor.Get();
    if (!popup) return false;
    popup->Show();
    return true;
}

bool PopupController::ShowUnlockSkin(const std::string& skinId, std::function<void()> onHide) {
    pw::PopupUnlockSkin* popup = PopupUnlockSkin.Get();
    if (!popup) return false;
    popup->UpdateCharacterSkin(skinId);
    // The callback holds a Ref instead of the bare pointer, so it can check that the popup still
    // exists when it runs.
    engine::Ref<pw::PopupUnlockSkin> self(popup);
    // Runs once: the callback clears itself before it hands over, so a later show
    // of this popup does not run it again.
    popup->HideCallback = [self, onHide = std::move(onHide)]() mutable {
        // Moved to a local first, because clearing HideCallback destroys the lambda together with
        // its captured onHide.
        std::function<void()> then = std::move(onHide);
        if (pw::PopupUnlockSkin* p = self.Get()) p->HideCallback = nullptr;  // destroys this lambda: nothing of it is used after
        // Calling an empty std::function throws, so a caller may pass none. As HideCallback is
        // already clear, `then` may show this popup again with a new callback without losing it.
        if (then) then();
    };
    popup->Show();
    return true;
}

bool PopupController::ShowSkinsPopup() {
    pw::PopupSkins* popup = PopupSkins.Get();
    if (!popup) return false;
    popup->Show();
    return true;
}

void PopupController::ShowRatePopup() { ShowSlot(PopupRate.Get(), "PopupRate"); }

void PopupController::ShowNoInternetPopup() {
    // The network check asks every frame while the network is away.
    if (pw::PopupNoInternet* popup = PopupNoInternet.Get(); popup && popup->isShown()) return;
    // Reached when the popup is hidden or the slot is empty; ShowSlot handles the empty case.
    ShowSlot(PopupNoInternet.Get(), "PopupNoInternet");
}

void PopupController::ShowLoadingPopup() { ShowSlot(PopupLoading.Get(), "PopupLoading"); }

void PopupController::HideLoadingPopup() {
    if (PopupBase* popup = PopupLoading.Get(); popup && popup->isShown()) popup->Hide();
}

bool PopupController::ShowSettingPopup() { return ShowSlot(PopupSetting.Get(), "PopupSetting"); }

bool PopupController::ShowDebugPopup() {
    // PopupDebug::Show makes the same check but returns nothing, so without this line ShowSlot
    // would answer true for a panel that stayed hidden.
    if (!pw::PopupDebug::Allowed()) return false;
    return ShowSlot(PopupDebug.Get(), "PopupDebug");
}

bool PopupController::ShowUpdateNewVersionPopup() {
    return ShowSlot(PopupUpdateNewVersion.Get(), "PopupUpdateNewVersion");
}

bool PopupController::ShowGDPRPopup() { return ShowSlot(PopupGDPR.Get(), "PopupGDPR"); }

bool PopupController::ShowAlert(const std::string& message) {
    pw::PopupAlert* popup = PopupAlert.Get();
    // The alert needs its message and can't be shown through ShowSlot, which is used here just for
    // its single log entry and its false.
    if (!popup) return ShowSlot(nullptr, "PopupAlert");
    popup->Show(message);
    return true;
}

bool PopupController::ShowNewPuzzleItem(NewPuzzleItem item) {
    pw::PopupNewPuzzleItem* popup = PopupNewPuzzleItem.Get();
    // The item is set before ShowSlot opens the popup. With an empty slot the item is dropped and
    // the result is false.
    if (popup) popup->item = item;
    return ShowSlot(popup, "PopupNewPuzzleItem");
}

bool PopupController::ShowSlot(PopupBase* popup, const char* name) {
    if (popup) {
        popup->Show();
        return true;
    }
    // Some of these are asked for every frame (the network check): said once.
    if (std::find(_reportedEmpty.begin(), _reportedEmpty.end(), name) != _reportedEmpty.end()) return false;
    _reportedEmpty.emplace_back(name);
    Log::Info(Str("PopupController: no ", name, " to show"));
    return false;
}

}  // namespace pw
