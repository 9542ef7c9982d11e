/*
 * Runs a timed offer to rescue a lost level: a coroutine counts down frame by frame, while a
 * button for gems or for a rewarded video can end it early. Both outcomes go through ReloadLevel;
 * what separates them is the saved currentStage, which the time-out sets to 0 first and the rescue
 * leaves alone. ResetComponent refills the time that the routine started by Show uses up. The
 * button handlers and the reward callback check isShown, so a press or reward that comes after
 * closing does nothing.
 */
#include "meta/PopupSaveMe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ButtonAd.h"
#include "common/IAdController.h"
#include "common/IUIGameController.h"
#include "common/IAnalyticController.h"
#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "common/MyFunc.h"
#include "common/art/Palette.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// Rounds up, so the label reads 1 until the time is really gone: 4.2 gives 5 and 0.3 gives 1. A
// long last frame can overshoot to, say, -1.5, which would round to -1 and is held at 0.
std::string WholeSeconds(float seconds) { return std::to_string(std::max(0, static_cast<int>(std::ceil(seconds)))); }

}  // namespace

bool PopupSaveMe::isCounting() const { return isShown() && !stopCountdown && _countdown > 0.0f; }

void PopupSaveMe::Start() {
    PopupFullScreen::Start();
    ApplyRescueKind();
    // A repeated Start refreshes the buttons above but does not register the presses a second
    // time.
    if (_wired) return;
    _wired = true;
    OnClick(btnSaveByGold, *this, &PopupSaveMe::OnSaveByGold);
    OnClick(btnSaveByAd, *this, &PopupSaveMe::OnSaveByAd);
}

void PopupSaveMe::ApplyRescueKind() {
    // One flag drives both buttons in opposite directions, so they are not offered together.
    const bool byAd = ConfigGame::SaveMeByAd;
    if (engine::Button* ad = btnSaveByAd.Get()) ad->gameObject().SetActive(byAd);
    if (engine::Button* gold = btnSaveByGold.Get()) gold->gameObject().SetActive(!byAd);
    // The gem total matters only when the rescue costs gems.
    if (engine::GameObject* box = GemBox.Get()) box->SetActive(!byAd);
    if (!byAd) SetText(saveByGoldAmount, MyFunc::FormatMoney(ConfigGame::SaveMeGoldCost));
    UpdateAdButton();
}

void PopupSaveMe::UpdateAdButton() {
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    // No root, no ad service and a service that is not ready all end alike: the button is disabled
    // and its caption says so.
    const bool available = ads && ads->IsInitialized();
    if (engine::Button* ad = btnSaveByAd.Get()) ad->interactable = available;
    SetText(saveByAdCaption, available ? CAPTION_AD : CAPTION_NO_AD);
}

void PopupSaveMe::Show() {
    PopupFullScreen::Show();
    // A routine left from an earlier show must go first; two of them would both subtract from
    // _countdown and the time would run twice as fast.
    if (_countdownCoroutine) StopRoutine(_countdownCoroutine);
    _countdownCoroutine = StartRoutine(Countdown());
}

void PopupSaveMe::ResetComponent() {
    PopupFullScreen::ResetComponent();
    // TimeOut and HandleSaveMe leave this true; unless it is cleared, the next routine would loop
    // without counting.
    stopCountdown = false;
    _isFirstTime = true;
    _countdown = static_cast<float>(ConfigGame::SaveMeCountDown);
    SetText(countDownText, WholeSeconds(_countdown));
    if (engine::Image* fill = countdownProgressImage.Get()) fill->SetFillAmount(0.0f);
    ApplyRescueKind();
}

engine::Routine PopupSaveMe::Countdown() {
    if (_isFirstTime) {
        co_await engine::WaitForSeconds(FIRST_WAIT);
        _isFirstTime = false;
    }
    // Keeps the divisor below at 1 or more. With 5 seconds configured, a frame of 0.1 s adds 0.02
    // to the ring.
    const float total = std::max(1.0f, static_cast<float>(ConfigGame::SaveMeCountDown));
    while (_countdown > 0.0f) {
        // Must stay ahead of the pause test: a paused loop that continued without yielding would
        // hang the game.
        co_await engine::NextFrame();
        if (stopCountdown) continue;
        const float dt = engine::Time::deltaTime();
        _countdown -= dt;
        if (engine::Image* fill = countdownProgressImage.Get()) fill->SetFillAmount(fill->fillAmount() + dt / total);
        SetText(countDownText, WholeSeconds(_countdown));
    }
    TimeOut();
}

void PopupSaveMe::TimeOut() {
    Hide();
    // The second chance is gone: the level starts again from its first board.
    DataManager::Instance().SaveGameData().currentStage = 0;
    // Comes after the stage is set to 0, so the reload finds the first board in the record.
    ReloadLevel();
    stopCountdown = true;
    StopRoutine(_countdownCoroutine);
}

void PopupSaveMe::HandleSaveMe() {
    Hide();
    // The saved stage stays the board that was lost, so the level resumes there.
    ReloadLevel();
    // Keeps the remaining time from running on into TimeOut, which would discard the rescued
    // stage.
    stopCountdown = true;
    StopRoutine(_countdownCoroutine);
}

void PopupSaveMe::ReloadLevel() {
    IRootController* root = BaseController::MainController();
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->CalculateReplay();
        sequencer->LoadNextLevel();
        return;
    }
    const std::string scene = engine::SceneManager::activeSceneName();
    Log::Info("PopupSaveMe: no level sequencer; loading " + scene + " again");
    engine::SceneManager::LoadScene(scene);
}

void PopupSaveMe::OnSaveByGold() {
    if (!isShown()) return;
    const int cost = ConfigGame::SaveMeGoldCost;
    IRootController* root = BaseController::MainController();
    // SpendGem is asked last, once the balance suffices and a root exists. A balance equal to the
    // cost is enough.
    if (DataManager::Instance().UserData().Gem() < cost || !root || !root->SpendGem(cost)) {
        ShortOfGems();
        return;
    }
    if (IAnalyticController* analytics = root->Analytics()) analytics->LogEconomySpend(ECONOMY_SOURCE, CURRENCY, cost);
    HandleSaveMe();
}

void PopupSaveMe::ShortOfGems() {
    Log::Info(Str("PopupSaveMe: ", DataManager::Instance().UserData().Gem(), " gems, ", ConfigGame::SaveMeGoldCost,
                  " needed; nothing spent"));
    if (engine::Text* price = saveByGoldAmount.Get()) {
        // An earlier flash has to end before the colour is read; otherwise a quick second press
        // would take a half-faded colour as the normal one.
        engine::Tweens::KillTweensOf(price, true);
        const engine::Color normal = price->color;
        price->color = Palette::ALARM;
        engine::DOColor(*price, normal, SHORT_OF_GEMS_TIME);
    }
    if (engine::Button* gold = btnSaveByGold.Get()) {
        engine::Tweens::KillTweensOf(&gold->gameObject(), true);
        engine::DOPunchPosition(gold->transform(), {24.0f, 0.0f, 0.0f}, SHORT_OF_GEMS_TIME, 8, 0.5f);
    }
    if (engine::GameObject* box = GemBox.Get()) {
        engine::Tweens::KillTweensOf(box, true);
        engine::DOPunchScale(box->transform(), {0.15f, 0.15f, 0.0f}, SHORT_OF_GEMS_TIME, 6, 0.5f);
    }
}

void PopupSaveMe::OnSaveByAd() {
    if (!isShown()) return;
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    if (!ads) {
        Log::Info("PopupSaveMe: no ad service; the countdown goes on");
        return;
    }
    if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = AD_POSITION;
    if (IUIGameController* hud = root->Hud()) hud->SetButtonAdsTrigger(btnSaveByAd.Get());
    // The reward arrives later, when the popup may be gone, so the callback holds a Ref and looks
    // it up again.
    engine::Ref<PopupSaveMe> self(this);
    ads->ShowRewardAds([self] {
        // A reward that comes after the countdown ran out rescues nothing: the
        // level is already starting again from its first board.
        PopupSaveMe* popup = self.Get();
        if (popup && popup->isShown()) popup->HandleSaveMe();
    });
}

}  // namespace pw
