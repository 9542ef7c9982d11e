/*
 * Handles the end of a won level. Show reports it and loads the controller with what follows: the
 * earned chests in the queue and the next level as the final action. The player then picks a
 * button, and both routes meet in Pay, which hides the buttons and sets the chain going after a
 * delay. The _paid flag is shared by both routes so that only the first one counts, and
 * ResetComponent clears it for the next level.
 */
#include "meta/PopupComplete.h"

#include "common/ButtonAd.h"
#include "common/IAdController.h"
#include "common/IUIGameController.h"
#include "common/IAnalyticController.h"
#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "common/MyFunc.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PopupController.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

// Texts are optional: one that was not set is skipped.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

// The chain's end: the win is booked and the next level (or its story) loads.
void LoadNextLevel() {
    // Runs as the controller's FinalAction and looks the root up at that moment, so it holds no
    // pointer to this popup.
    IRootController* root = BaseController::MainController();
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->NextLevel();
        return;
    }
    Log::Warning("PopupComplete: no level sequencer; the next level is not loaded");
}

}  // namespace

void PopupComplete::Start() {
    PopupFullScreen::Start();
    SetText(defaultReceiveGemText, MyFunc::FormatMoney(ConfigGame::GemWinLevel));
    SetText(moreGemText, MyFunc::FormatMoney(ConfigGame::GemByWatchAd));
    // The amounts above are written on each Start, but the clicks are subscribed only once; a
    // second subscription would run each action twice per press.
    if (_wired) return;
    _wired = true;
    OnClick(BtnMoreGem, *this, &PopupComplete::OnMoreGem);
    OnClick(BtnSkip, *this, &PopupComplete::OnSkip);
}

void PopupComplete::Show() {
    IRootController* root = BaseController::MainController();
    UserData& user = DataManager::Instance().UserData();
    // CurrentLevel counts from 0 and the report from 1, so position 0 is logged as level 1.
    if (IAnalyticController* analytics = root ? root->Analytics() : nullptr)
        analytics->LogLevelEnd(user.CurrentLevel() + 1, 1);

    PopupController* controller = Controller();
    if (controller) {
        // Filled in before the popup appears, so the chain is complete by the time a button can be
        // pressed. The chest is queued ahead of the prize. A popup that does not exist is logged
        // and left out, and the rest of the chain still runs.
        controller->FinalAction = LoadNextLevel;
        // What the player has earned is decided now, not when the chain gets there.
        if (user.Key() >= ConfigGame::MaxKey) {
            if (controller->PopupOpenChest)
                controller->PopupQueue.push_back(controller->PopupOpenChest);
            else
                Log::Info("PopupComplete: enough keys for the chests, but there is no chest popup");
        }
        if (isGetReward) {
            if (controller->PopupGetPrize)
                controller->PopupQueue.push_back(controller->PopupGetPrize);
            else
                Log::Info("PopupComplete: this level grants the prize chest, but there is no prize popup");
        }
    } else {
        Log::Warning("PopupComplete: no popup controller; the level-won chain cannot start");
    }

    PopupFullScreen::Show();
    // Comes after the base show, because ResetComponent hides both buttons and would undo this if
    // it ran later.
    EnableButton();
    PlayWinConfettiEffect(true);
}

void PopupComplete::ResetComponent() {
    PopupFullScreen::ResetComponent();
    _paid = false;
    // An advertised payout overwrites this text with the larger amount, so the level's own amount
    // is put back.
    SetText(defaultReceiveGemText, MyFunc::FormatMoney(ConfigGame::GemWinLevel));
    DisableButton();
}

void PopupComplete::DisableButton() {
    SetActive(BtnMoreGem, false);
    SetActive(BtnSkip, false);
}

void PopupComplete::EnableButton() {
    SetActive(BtnMoreGem, true);
    SetActive(BtnSkip, true);
    UpdateAdButton();
}

// Without a ready ad service the button stays visible but cannot be pressed, and its caption says
// why. The state is read only when EnableButton runs, so a service that becomes ready later does
// not change an open popup.
void PopupComplete::UpdateAdButton() {
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    const bool available = ads && ads->IsInitialized();
    if (engine::Button* more = BtnMoreGem.Get()) more->interactable = available;
    SetText(moreGemCaption, available ? CAPTION_AD : CAPTION_NO_AD);
}

void PopupComplete::OnMoreGem() {
    if (_paid) return;
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    if (!ads) {
        Log::Info("PopupComplete: no ad service; only the level's own reward is paid");
        return;
    }
    // The root needs no null check here: ads could only come from an existing root.
    if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = AD_POSITION;
    if (IUIGameController* hud = root->Hud()) hud->SetButtonAdsTrigger(BtnMoreGem.Get());
    // The reward may arrive long after the press, so the callback holds a Ref and checks that the
    // popup still exists, is shown and has not paid.
    engine::Ref<PopupComplete> self(this);
    ads->ShowRewardAds([self] {
        PopupComplete* popup = self.Get();
        // The player may have taken the level's reward meanwhile: a level pays once.
        if (!popup || popup->_paid || !popup->isShown()) return;
        // The shown amount is switched to the larger reward before the gems start flying.
        SetText(popup->defaultReceiveGemText, MyFunc::FormatMoney(ConfigGame::GemByWatchAd));
        popup->Pay(ConfigGame::GemByWatchAd);
    });
}

void PopupComplete::OnSkip() {
    if (_paid) return;
    Pay(ConfigGame::GemWinLevel);
}

void PopupComplete::Pay(int gems) {
    // Set before anything else, so a press or a reward that arrives during the steps below finds
    // the level already paid.
    _paid = true;
    IRootController* root = BaseController::MainController();
    if (IAnalyticController* analytics = root ? root->Analytics() : nullptr)
        analytics->LogEconomyEarn(ECONOMY_SOURCE, CURRENCY, gems);
    DisableButton();
    // The popup's own position is the fallback for a missing gems icon.
    engine::Vector2 from = transform().position().xy();
    if (engine::Image* icon = gemsIcon.Get()) from = icon->transform().position().xy();
    EffCoinFlying(gems, from, false);
    // Only paying moves the chain on; until one of the two rewards is taken, the popup stays and
    // the queue waits.
    DelayPlayNextAction(NEXT_ACTION_DELAY);
}

}  // namespace pw
