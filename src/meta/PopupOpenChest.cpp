/*
 * Runs the bonus visit in which saved keys open a grid of chests, one of them holding a grand
 * prize. Show() calls Init(), which picks the grand prize and rebuilds the grid; each chest press
 * comes back to OpenChest(), which spends a key, draws the prize and switches the button group
 * when the keys or the chests run out. A rewarded advertisement refills the keys, and Continue
 * starts the next step and hides the popup after a delay. The visit's own key count is kept apart
 * from the saved one, and both change together.
 */
#include "meta/PopupOpenChest.h"

#include <algorithm>
#include <cmath>

#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "common/IUIGameController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/Chest.h"
#include "meta/KeyBox.h"
#include "meta/PopupController.h"
#include "meta/PopupOpenChestLayout.h"
#include "meta/SkinAvatar.h"
#include "meta/SkinsManager.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

UserData& User() { return DataManager::Instance().UserData(); }

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PopupOpenChest::Awake() { PopupFullScreen::Awake(); }

void PopupOpenChest::Start() {
    PopupFullScreen::Start();
    if (_wired) return;
    _wired = true;
    OnClick(continueButton, *this, &PopupOpenChest::OnContinue);
    OnClick(getMoreKeysButton, *this, &PopupOpenChest::OnGetMoreKeys);
}

void PopupOpenChest::Show() {
    PopupFullScreen::Show();
    Init();
    // The group's state first: it brings the key box back, so the box fades in shown.
    if (engine::Animator* group = buttonGroupAnimator.Get()) group->Play(POC_SHOW_KEY_BOX);
    if (KeyBox* box = keyBox.Get()) {
        // Reset before being shown, so the box starts the visit without the marks of keys used in
        // the last one.
        box->Reset();
        box->Show();
    }
    UpdateAdButton();
}

void PopupOpenChest::ResetComponent() { PopupFullScreen::ResetComponent(); }

// Puts the visit back to its start. It runs on each show and once more before the popup leaves, so
// it must stay repeatable: the counters are set, not adjusted, and the old chests are destroyed
// before new ones are made.
void PopupOpenChest::Init() {
    _minCoin = ConfigGame::MinCoin;
    _maxCoin = ConfigGame::MaxCoin;
    _chestOpened = 0;
    _percentSpecial = static_cast<float>(ConfigGame::GrandPrizePercent) / 100.0f;
    _alreadyGetSpecial = false;
    _currentKeys = ConfigGame::MaxKey;
    _specialChest = nullptr;

    SkinsManager* skins = SkinsManager::Current();
    const CharacterSkin* special = skins ? skins->GetRandomNotOwned() : nullptr;
    // Kept as a copy, so the prize picked now is the one given later, whatever happens to the skin
    // list in between.
    _specialSkin = special ? *special : CharacterSkin{};
    if (!_specialCoinNumber && specialCoin) _specialCoinNumber = specialCoin->GetComponentInChildren<engine::Text>(true);
    if (special) {
        _grandPrizeType = GrandPrizeType::Skin;
        SetShown(specialCoin.Get(), false);
        if (engine::Image* image = specialSkinImage.Get()) {
            image->gameObject().SetActive(true);
            SkinAvatar::Apply(image, special);
        }
    } else {
        // With no skin left to win, the grand prize becomes coins.
        _grandPrizeType = GrandPrizeType::Coin;
        SetShown(specialCoin.Get(), true);
        SetShown(specialSkinImage ? &specialSkinImage->gameObject() : nullptr, false);
        const int r = engine::Random::Range(_minCoin, _maxCoin);
        // Rounded to the nearest 5 and then worth ten times that: a draw of 37 gives 7.4, rounded
        // to 7, so 350; a draw of 38 gives 7.6, so 8 and 400.
        _specialPrize = static_cast<int>(std::lround(static_cast<double>(r) / 5.0)) * 50;
        if (engine::Text* text = _specialCoinNumber.Get()) text->text = "x " + std::to_string(_specialPrize);
    }

    _chests.clear();
    if (engine::RectTransform* gridRect = content.Get()) {
        engine::Transform* grid = &gridRect->transform();
        while (grid->childCount() > 0) engine::DestroyImmediate(&grid->GetChild(0)->gameObject());
        // The chests keep their callbacks, so these hold Refs to the popup and the chest and do
        // nothing once either is gone.
        engine::Ref<PopupOpenChest> self(this);
        for (int i = 0; i < NUMBER_CHEST; ++i) {
            engine::GameObject* made = engine::Templates::Instantiate(chestCreated, grid);
            Chest* chest = made ? made->GetComponent<Chest>() : nullptr;
            if (!chest) {
                // A bad template would fail for each chest alike, so the loop stops at the first
                // and logs once.
                Log::Error("PopupOpenChest: the chest template " + chestCreated + " makes no chest");
                break;
            }
            if (auto* rt = made->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition(PopupOpenChestLayout::ChestPosition(i));
            engine::Ref<Chest> target(chest);
            chest->OnClick = [self, target] {
                PopupOpenChest* popup = self.Get();
                if (Chest* c = target.Get(); popup && c) popup->OpenChest(*c);
            };
            const int r = engine::Random::Range(_minCoin, _maxCoin);
            // Integer division rounds down to a multiple of 5: a draw of 38 gives 7 * 5 = 35. The
            // amount is fixed now, and the grand prize overwrites it if this chest turns out to
            // hold that.
            chest->coin = (r / 5) * 5;
            _chests.emplace_back(chest);
        }
    }
    StopWinConfettiEffect();
}

void PopupOpenChest::OpenChest(Chest& chest) {
    // An open chest costs no key and pays nothing again.
    if (chest.IsOpen()) return;
    if (_currentKeys <= 0) {
        // Without keys the press only shakes the button that offers more, sideways, as a hint.
        if (engine::Button* more = getMoreKeysButton.Get()) {
            engine::DOShakePosition(more->transform(), SHAKE_TIME, {SHAKE_STRENGTH, 0.0f, 0.0f}, SHAKE_VIBRATO);
        }
        return;
    }
    // Given the count before it drops, so the number names the key being spent, counted from 1.
    if (KeyBox* box = keyBox.Get()) box->UseKey(_currentKeys);
    // A visit may be entered with fewer saved keys than it grants (changed on the
    // way): the saved count never goes below none.
    User().SetKey(std::max(0, User().Key() - 1));
    --_currentKeys;
    ++_chestOpened;

    const float p = engine::Random::value();
    bool grand = false;
    // At most one grand prize per visit, and a sure one for a player who opens every chest: if
    // none has come by the last chest, that chest holds it. Before that each chest has the same
    // chance; at 10 percent, a draw of 0.07 wins and one of 0.35 does not.
    if (_alreadyGetSpecial) {
        grand = false;
    } else if (_chestOpened == NUMBER_CHEST) {
        grand = true;
    } else {
        grand = p < _percentSpecial;
    }
    if (grand) {
        // Set before Open() so that the chest already holds the grand amount when it opens.
        chest.coin = _specialPrize;
        chest.Open(_grandPrizeType == GrandPrizeType::Skin);
        HandleGrandPrize(chest);
    } else {
        OpenNormal(chest);
    }

    engine::Animator* group = buttonGroupAnimator.Get();
    // Every chest open ends the visit's keys too: keys left over stay saved.
    if (group && _chestOpened >= NUMBER_CHEST) {
        group->Play(POC_DONE);
    } else if (group && _currentKeys == 0) {
        group->Play(POC_OUT_OF_KEY);
        // Shown again, the reward button turned pressable: it says whether a video can be had.
        UpdateAdButton();
    }
}

void PopupOpenChest::OpenNormal(Chest& chest) {
    chest.Open(false);
    EffCoinFlying(chest.coin, chest.transform().position().xy(), false);
}

void PopupOpenChest::HandleGrandPrize(Chest& chest) {
    // Marked first, so no later chest of the visit can draw the grand prize again.
    _alreadyGetSpecial = true;
    _specialChest = &chest;
    PlayWinConfettiEffect(true);
    if (engine::GameObject* glow = engine::Templates::Instantiate(specialChestEffect, &chest.transform())) {
        // Under the chest's picture and contents.
        glow->transform().SetAsFirstSibling();
        if (auto* rt = glow->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (_grandPrizeType == GrandPrizeType::Skin) {
        chest.UpdateSkinIcon(SkinAvatar::SpriteFor(&_specialSkin));
        // Unlocked before the popup is asked for, so the player owns the skin even when no popup
        // can be shown.
        SkinsManager::Unlock(_specialSkin.skin);
        // The popup's own controller is asked first, the main controller's only when there is
        // none.
        IPopupController* popups = Controller();
        if (!popups) {
            IRootController* root = BaseController::MainController();
            popups = root ? root->Popups() : nullptr;
        }
        if (!popups || !popups->ShowUnlockSkin(_specialSkin.skin, nullptr))
            Log::Info("PopupOpenChest: no skin-unlocked popup for " + _specialSkin.skin);
        // A skin pays no coins, so the coin flight below is for the coin prize alone.
        return;
    }
    EffCoinFlying(chest.coin, chest.transform().position().xy(), false);
}

void PopupOpenChest::UpdateAdButton() {
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    // No root, no ad service or one not yet initialized all leave the button unpressable, with the
    // caption telling why.
    const bool available = ads && ads->IsInitialized();
    if (engine::Button* more = getMoreKeysButton.Get()) more->interactable = available;
    if (engine::Text* text = moreKeysText.Get()) text->text = Str("+", ConfigGame::MaxKey, " KEYS");
    if (engine::Text* caption = moreKeysCaption.Get()) caption->text = available ? CAPTION_AD : CAPTION_NO_AD;
}

void PopupOpenChest::OnContinue() {
    // One way on per visit: the button goes until the next visit shows it.
    if (engine::Button* b = continueButton.Get()) b->gameObject().SetActive(false);
    ProcessNextOnController();
    // The next step is started first and the popup stays over it for the delay.
    StartRoutine(LeaveAfter(LEAVE_DELAY));
}

engine::Routine PopupOpenChest::LeaveAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Resets while the popup is still active, then hides it.
    Init();
    Hide();
}

void PopupOpenChest::SetAdButtonTrigger() {
    IRootController* root = BaseController::MainController();
    if (IUIGameController* hud = root ? root->Hud() : nullptr) hud->SetButtonAdsTrigger(getMoreKeysButton.Get());
}

void PopupOpenChest::OnGetMoreKeys() {
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    if (!ads) {
        Log::Info("PopupOpenChest: no ad service; no more keys");
        return;
    }
    // `root` needs no check here: `ads` is only set when there is a root. The position is stored
    // before the advertisement starts, so that it is known while it plays.
    if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = AD_POSITION;
    // The HUD shows this button loading while the advertisement loads.
    SetAdButtonTrigger();
    engine::Ref<PopupOpenChest> self(this);
    // The reward arrives later, so the popup is looked up again through its Ref; keys are granted
    // only if it still exists, is shown and has a chest left to open.
    ads->ShowRewardAds([self] {
        PopupOpenChest* popup = self.Get();
        // The visit may have ended while the advertisement played: nothing to refill.
        if (!popup || !popup->isShown() || popup->_chestOpened >= NUMBER_CHEST) return;
        popup->OnMoreKeysGranted();
    });
}

void PopupOpenChest::OnMoreKeysGranted() {
    IRootController* root = BaseController::MainController();
    if (IAnalyticController* analytics = root ? root->Analytics() : nullptr) {
        analytics->LogWatchVideoAd(CURRENCY, AD_POSITION);
        analytics->LogEconomyEarn(ECONOMY_SOURCE, CURRENCY, ConfigGame::MaxKey);
    }
    // The button stays the HUD's loading button for the next advertisement of the visit.
    SetAdButtonTrigger();
    // Each advertisement raises the grand prize chance for the rest of the visit: 10 percent with
    // an increase of 5 becomes 15, then 20. Init() sets it back.
    _percentSpecial += static_cast<float>(ConfigGame::GrandPrizePercentIncreasePerAds) / 100.0f;
    // The saved count is added to, while the visit's count is set: with a MaxKey of 3 and 1 key
    // still saved, 4 are saved and 3 can be used in this visit.
    User().SetKey(User().Key() + ConfigGame::MaxKey);
    _currentKeys = ConfigGame::MaxKey;
    if (engine::Animator* group = buttonGroupAnimator.Get()) group->Play(POC_SHOW_KEY_BOX);
    if (KeyBox* box = keyBox.Get()) {
        box->numberKey = ConfigGame::MaxKey;
        box->Show();
        // Keys are numbered from 1, and each one is shown again because the earlier openings used
        // them up.
        for (int i = 1; i <= ConfigGame::MaxKey; ++i) box->ShowKey(i);
    }
}

}  // namespace pw
