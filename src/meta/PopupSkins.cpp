/*
 * Keeps the grid of skins, the preview and the saved skin record in step. UpdateSkinList gathers
 * the slots, loads them with their rule and ownership, and points their callbacks at
 * SelectCallback and HandlePurchase. Selecting touches only highlight and preview, while a paid or
 * watched unlock ends in PurchaseSkinSuccess. Two slots are tracked apart: _currentSelected has
 * the highlight, _lastSlot is the one marked as worn.
 */
#include "meta/PopupSkins.h"

#include <algorithm>

#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/PopupController.h"
#include "meta/SkinPreview.h"
#include "meta/SkinSlot.h"
#include "meta/SkinsManager.h"

namespace pw {

using engine::Log;
using engine::Str;

void PopupSkins::Start() { PopupFullScreen::Start(); }

void PopupSkins::Show() {
    // Comes before the base show, so the popup opens with its slots already up to date.
    UpdateSkinList();
    PopupFullScreen::Show();
}

// Searches the slots gathered by the last UpdateSkinList; an unknown id, or a call before the
// first update, gives null.
SkinSlot* PopupSkins::Slot(const std::string& skin) const {
    for (const auto& ref : _skinSlots) {
        if (SkinSlot* slot = ref.Get(); slot && slot->skin.skin == skin) return slot;
    }
    return nullptr;
}

void PopupSkins::UpdateSkinList() {
    const std::string worn = SkinsManager::Worn();
    UpdateCharacterSkin(worn);
    _skinSlots.clear();
    // True includes inactive children, needed because Show calls this before the base class has
    // shown the popup.
    for (SkinSlot* slot : gameObject().GetComponentsInChildren<SkinSlot>(true)) _skinSlots.emplace_back(slot);
    // Cleared so that, if no slot carries the worn skin, neither keeps pointing at a slot from the
    // previous pass.
    _currentSelected = nullptr;
    _lastSlot = nullptr;
    engine::Ref<PopupSkins> self(this);
    for (const auto& ref : _skinSlots) {
        SkinSlot* slot = ref.Get();
        const UnlockRequirement rule = SkinsManager::Requirement(slot->skin.skin);
        slot->unlockType = rule.type;
        slot->value = rule.value;
        if (slot->skin.skin == worn) {
            _lastSlot = slot;
            _currentSelected = slot;
            slot->isSelected = true;
            slot->Highlight();
        } else {
            slot->isSelected = false;
            slot->UnHighlight();
        }
        slot->isOwned = SkinsManager::IsOwned(slot->skin.skin);
        // Must follow the assignments of rule, selection and ownership; run earlier, it would
        // build the button from the previous show's values.
        slot->InitButtonState();
        slot->SelectCallback = [self](SkinSlot& s) {
            if (PopupSkins* popup = self.Get()) popup->SelectCallback(s);
        };
        slot->ClickCallback = [self](SkinSlot& s) {
            if (PopupSkins* popup = self.Get()) popup->HandlePurchase(s);
        };
    }
}

void PopupSkins::SelectCallback(SkinSlot& slot) {
    // The old highlight goes first, so pressing the slot that already has it leaves it
    // highlighted.
    if (SkinSlot* current = _currentSelected.Get()) current->UnHighlight();
    slot.Highlight();
    _currentSelected = &slot;
    UpdateCharacterSkin(slot.skin.skin);
}

void PopupSkins::HandlePurchase(SkinSlot& slot) {
    IRootController* root = BaseController::MainController();
    if (slot.isOwned) {
        UpdateCharacterSkin(slot.skin.skin);
        // Wearing B after A clears A's mark and redraws its button, then B takes over as
        // _lastSlot. Pressing the worn skin's own button skips this step.
        if (SkinSlot* last = _lastSlot.Get(); last && last != &slot) {
            last->isSelected = false;
            last->InitButtonState();
        }
        _lastSlot = &slot;
        SkinsManager::Wear(slot.skin.skin);
        SelectCallback(slot);
        slot.isSelected = true;
        slot.InitButtonState();
        return;
    }
    if (slot.unlockType == UnlockType::Video) {
        IAdController* ads = root ? root->Ads() : nullptr;
        if (!ads) {
            Log::Info("PopupSkins: no ad service; the skin stays locked");
            return;
        }
        if (IAnalyticController* analytics = root->Analytics())
            analytics->AdVideoPositionName = AD_POSITION_PREFIX + slot.skin.skinName;
        engine::Ref<PopupSkins> self(this);
        // Popup and slot can both be gone by the time the reward comes, so each is held by a Ref
        // and checked in the callback.
        engine::Ref<SkinSlot> target(&slot);
        ads->ShowRewardAds([self, target] {
            PopupSkins* popup = self.Get();
            SkinSlot* s = target.Get();
            // Granted after the popup went or the skin was had another way: nothing more to give.
            if (!popup || !s || SkinsManager::IsOwned(s->skin.skin)) return;
            popup->PurchaseSkinSuccess(*s);
        });
        return;
    }
    // A skin that is not owned and has neither unlock type falls through here, and the press does
    // nothing.
    if (slot.unlockType == UnlockType::Gold) {
        // A balance equal to the price is enough: at a price of 200, 200 gems pass and 199 shake
        // the button. A missing root ends the same way, since the spending goes through it.
        const bool enough = DataManager::Instance().UserData().Gem() >= slot.value;
        if (!enough || !root) {
            // Too few gems: the price shakes, and nothing else changes.
            if (engine::Button* b = slot.button.Get())
                engine::DOShakePosition(b->transform(), NO_GEMS_SHAKE_TIME, {NO_GEMS_SHAKE, 0.0f, 0.0f});
            return;
        }
        if (IAnalyticController* analytics = root->Analytics())
            analytics->LogEconomySpend(AD_POSITION_PREFIX + slot.skin.skinName, CURRENCY, slot.value);
        if (!root->SpendGem(slot.value)) return;
        PurchaseSkinSuccess(slot);
    }
}

void PopupSkins::PurchaseSkinSuccess(SkinSlot& slot) {
    const std::string id = slot.skin.skin;
    SkinsManager::Unlock(id);
    slot.isOwned = true;
    // The worn marks of the slots are not moved here; the popup closes, and the next Show sets
    // them again from the record.
    slot.InitButtonState();
    UpdateCharacterSkin(id);
    Hide();
    IRootController* root = BaseController::MainController();
    IPopupController* popups = root ? root->Popups() : nullptr;
    // The popup's own controller, when it has one, takes precedence over the root's.
    if (PopupController* owner = Controller()) popups = owner;
    if (!popups || !popups->ShowUnlockSkin(id, nullptr)) Log::Info("PopupSkins: no skin-unlocked popup for " + id);
}

void PopupSkins::UpdateCharacterSkin(const std::string& skin) {
    _previewed = skin;
    SkinsManager* manager = SkinsManager::Current();
    const CharacterSkin* record = manager ? manager->GetSkin(skin) : nullptr;
    SkinPreview::Wear(character.Get(), skin);
    // Without a manager or a record for the skin, the label falls back to the raw id.
    if (engine::Text* name = characterName.Get()) name->text = record ? record->skinName : skin;
}

}  // namespace pw
