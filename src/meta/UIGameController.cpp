/*
 * Drives the in-game interface as a set of states. Each state call first cancels a running entry
 * routine, then shows or hides buttons and the level group; only the playing state starts that
 * routine, whose handle is kept in _entry. Button presses and the back key arrive through
 * listeners added in Start and Awake, and go on to the popups, the level sequencer or the scene
 * loader, all fetched from the root controller at each use and checked for null.
 */
#include "meta/UIGameController.h"

#include "common/ButtonAd.h"
#include "common/ANALYTIC_EVENT.h"
#include "common/BaseController.h"
#include "common/CONST.h"
#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/ILevelSequencer.h"
#include "common/IPopupController.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/BuildAids.h"
#include "level/GameController.h"
#include "meta/KeyBox.h"
#include "meta/LobbyLayout.h"
#include "meta/Stages.h"
#include "puzzle/tutorial/TutorialHand.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Binds a button to a member function. The listener holds a Ref and checks it at each press, so a
// press after the HUD is gone does nothing; an unset button is skipped.
template <class Action>
void Listen(const engine::Ref<engine::Button>& button, UIGameController& hud, Action action) {
    engine::Button* b = button.Get();
    if (!b) return;
    engine::Ref<UIGameController> self(&hud);
    b->onClick.Add([self, action] {
        if (UIGameController* h = self.Get()) (h->*action)();
    });
}

}  // namespace

// ---------------------------------------------------------------- creation

void UIGameController::Awake() {
    IUIGameController::Awake();
    if (IRootController* root = BaseController::MainController()) root->RegisterUIGame(this);
    _camera = engine::Camera::main();
    _levelWhenStart = DataManager::Instance().UserData().CurrentLevel();
    _stages = gameObject().GetComponentInChildren<Stages>(true);
    engine::Ref<UIGameController> self(this);
    // The event belongs to the application and not to this object, so the handle is kept for
    // OnDestroy to remove the listener.
    _backListener = engine::Application::backPressed().Add([self] {
        if (UIGameController* hud = self.Get()) hud->OnBackPressed();
    });
    _listening = true;
}

void UIGameController::OnDestroy() {
    // The flag, not the handle's value, tells whether there is a listener to remove: the handle
    // starts at 0 before anything is added.
    if (_listening) {
        engine::Application::backPressed().Remove(_backListener);
        _listening = false;
    }
    IUIGameController::OnDestroy();
}

void UIGameController::Start() {
    IUIGameController::Start();
    // Scene loads would otherwise destroy the HUD, along with the listeners added below.
    engine::DontDestroyOnLoad(&gameObject());
    Listen(BtnSetting, *this, &UIGameController::OnSetting);
    Listen(BtnHome, *this, &UIGameController::OnHome);
    Listen(BtnReplay, *this, &UIGameController::OnReplay);
    Listen(BtnDebug, *this, &UIGameController::OnDebug);
    IRootController* root = BaseController::MainController();
    if (IPopupController* popups = root ? root->Popups() : nullptr) popups->HideAll();
    SetShown(BtnDebug, ISCONST::Debugging::ShowButtonDebug());
}

void UIGameController::Update() {
    // Checked every frame until the advertisement service reports itself ready; the first rewarded
    // advertisement is then requested once and the flag ends the polling.
    if (_isLoadRewardFirstTime) return;
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    if (!ads || !ads->IsInitialized()) return;
    ads->LoadRewardAds();
    _isLoadRewardFirstTime = true;
}

void UIGameController::MarkPlayed() {
    // The playing, lobby and coming-soon states all call this, so the flag is set first and the
    // rest runs once per HUD.
    if (_played) return;
    _played = true;
    UserData& user = DataManager::Instance().UserData();
    // The setter tells the record's listeners.
    if (user.IsFirstTimePlaying()) user.SetIsFirstTimePlaying(false);
    // By now the loading screen has waited for the remote configuration. The
    // build's own code is the one compared: an older build is offered the store.
    if (ConfigGame::LastestVersionCode > CONST::VERSION_CODE) {
        Log::Info(Str("A newer version is out: ", ConfigGame::LastestVersionCode, " (this one is ", CONST::VERSION_CODE,
                      ")"));
        IRootController* root = BaseController::MainController();
        IPopupController* popups = root ? root->Popups() : nullptr;
        if (!popups || !popups->ShowUpdateNewVersionPopup()) Log::Info("UIGameController: there is no update popup yet");
    }
}

// Levels count from 0 here; SetLevelTitle adds the 1 the player sees.
int UIGameController::CurrentLevel() const {
    IRootController* root = BaseController::MainController();
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) return sequencer->CurrentLevel();
    return DataManager::Instance().UserData().CurrentLevel();
}

// ---------------------------------------------------------------- states

void UIGameController::SetUIOnPlaying() {
    MarkPlayed();
    const int level = CurrentLevel();
    HideTutorialHand();
    if (KeyBox* box = keyBox.Get()) box->Reset();
    FitStagesToLevel();
    // When a level starts again before the last entry has finished, the old routine must stop, or
    // both would pop the buttons in.
    if (_entry) StopRoutine(_entry);
    _entry = StartRoutine(EntryEffect());
    SetLevelTitle(level);
}

engine::Routine UIGameController::EntryEffect() {
    // The buttons keep their previous state until the end of this frame, then stay hidden for
    // ENTRY_DELAY before they bounce in.
    co_await engine::WaitForEndOfFrame();
    SetShown(BtnSetting, false);
    SetShown(BtnReplay, false);
    SetShown(BtnHome, false);
    co_await engine::WaitForSeconds(ENTRY_DELAY);
    PopIn(BtnSetting);
    // Both sides count from 0: with LevelForShowHome at 2, replay and home first appear on the
    // level titled "Level 3". Below that they stay hidden from the step above.
    if (CurrentLevel() >= ConfigGame::LevelForShowHome) {
        PopIn(BtnReplay);
        PopIn(BtnHome);
    }
    SetShown(levelGroup, true);
    // Clears the handle of the finished routine, so the next state call does not try to stop it.
    _entry = {};
}

void UIGameController::PopIn(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    if (!b) return;
    b->gameObject().SetActive(true);
    engine::Transform& t = b->transform();
    // An earlier scale tween still running on the button would fight the new one. The scale is
    // then set back to 0.8, so each pop starts from the same size and reaches 1 in 0.3 seconds.
    engine::Tweens::KillTweensOf(&b->gameObject());
    t.SetLocalScale({BUTTON_POP_SCALE, BUTTON_POP_SCALE, 1.0f});
    engine::DOScale(t, 1.0f, BUTTON_POP_TIME)->SetEase(engine::Ease::OutBounce);
}

void UIGameController::SetUIOnLobby() {
    MarkPlayed();
    // An entry still waiting out its delay would otherwise bring the replay and home buttons and
    // the level group up over the lobby.
    if (_entry) StopRoutine(_entry);
    _entry = {};
    SetShown(BtnSetting, true);
    SetShown(BtnReplay, false);
    SetShown(BtnHome, false);
    HideTutorialHand();
    SetShown(levelGroup, false);
}

void UIGameController::SetUIComingSoon() {
    MarkPlayed();
    // The pending entry is stopped for the same reason as in the lobby; home is left as the only
    // one of the three buttons, the way out of this screen.
    if (_entry) StopRoutine(_entry);
    _entry = {};
    SetShown(BtnSetting, false);
    SetShown(BtnReplay, false);
    SetShown(BtnHome, true);
    HideTutorialHand();
    SetShown(levelGroup, false);
}

void UIGameController::SetUIOnWin() {
    IRootController* root = BaseController::MainController();
    if (root) {
        // The reward wait is reset and the event logged before the interface is cleared. The
        // logged number is the user record's level plus 1, so a stored 4 is sent as 5.
        if (IAdController* ads = root->Ads()) ads->SetResetWaitShowReward();
        if (IAnalyticController* analytics = root->Analytics())
            analytics->LogEvent(ANALYTIC_EVENT::GAMEPLAY_NEXT, "level_name",
                                DataManager::Instance().UserData().CurrentLevel() + 1);
    }
    if (_entry) StopRoutine(_entry);
    _entry = {};
    SetShown(BtnSetting, false);
    SetShown(BtnReplay, false);
    SetShown(BtnHome, false);
    SetShown(levelGroup, false);
    HideTutorialHand();
}

void UIGameController::SetLevelTitle(int levelVal) {
    // A levelVal of 0 reads "Level 1".
    if (engine::Text* title = LevelTitle.Get()) title->text = Str(LEVEL_TITLE, levelVal + 1);
}

void UIGameController::UpdateStage(int stage) {
    if (Stages* marks = _stages.Get()) marks->ShowStage(stage);
}

void UIGameController::HideTutorialHand() {
    TutorialHand* hand = tutorialHand.Get();
    // A hand found by the search is not stored in tutorialHand: the HUD outlives the scene, so the
    // next call searches the scene loaded by then.
    if (!hand) hand = engine::FindFirstObjectOfType<TutorialHand>(true);
    if (hand) hand->Hide();
}

void UIGameController::FitStagesToLevel() {
    Stages* marks = _stages.Get();
    if (!marks) return;
    // The level in the loaded scene when there is one (a level opened by name),
    // else the one at the player's position.
    const GameController* level = engine::FindFirstObjectOfType<GameController>(true);
    // One mark per puzzle object. A level whose list is empty is treated like no level at all, and
    // the count then comes from LobbyLayout.
    marks->SetCount(level && !level->puzzleObjects.empty() ? static_cast<int>(level->puzzleObjects.size())
                                                           : LobbyLayout::CurrentLevelBoards());
}

// ---------------------------------------------------------------- flow

void UIGameController::ShowInterAdnLoadNextLevel() {
    IRootController* root = BaseController::MainController();
    // The sequencer decides which level comes next; without one, the active scene is simply loaded
    // again.
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->LoadNextLevel();
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void UIGameController::InitBannerAd() {
    IRootController* root = BaseController::MainController();
    if (!root) return;
    // Leaves the banner off. The panel is hidden even when there is no advertisement controller,
    // so no empty strip remains on the screen.
    if (IAdController* ads = root->Ads()) ads->HideBannerAds();
    if (engine::GameObject* panel = root->BannerPanel()) panel->SetActive(false);
}

// Has to be called before StartLoadingWatchRewardAd and StopLoadingWatchRewardAd, which both act
// on the button stored here. Replacing it between the two would leave the first button in its
// loading state.
void UIGameController::SetButtonAdsTrigger(engine::Button* button) { buttonAdsTrigger = button; }

void UIGameController::StartLoadingWatchRewardAd() {
    Log::Info("Start loadding watch reward ad");
    // Pressed again while it loads, the button would ask twice.
    ButtonAd::StartLoading(buttonAdsTrigger.Get());
}

void UIGameController::StopLoadingWatchRewardAd() {
    ButtonAd::StopLoading(buttonAdsTrigger.Get());
}

// ---------------------------------------------------------------- buttons

void UIGameController::OnSetting() {
    IRootController* root = BaseController::MainController();
    IPopupController* popups = root ? root->Popups() : nullptr;
    if (!popups || !popups->ShowSettingPopup()) Log::Info("UIGameController: there is no settings popup yet");
}

void UIGameController::OnHome() {
    // Reset before the load, because the lobby draws its stage marks from currentStage: at 0 the
    // first mark is the current one and none is cleared.
    DataManager::Instance().SaveGameData().currentStage = 0;
    engine::SceneManager::LoadScene(LOBBY_SCENE);
}

void UIGameController::OnReplay() {
    DataManager::Instance().SaveGameData().currentStage = 0;
    IRootController* root = BaseController::MainController();
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        // LoadNextLevel is also the call that moves on to another level, so CalculateReplay has to
        // come before it to make this a replay.
        sequencer->CalculateReplay();
        sequencer->LoadNextLevel();
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void UIGameController::OnDebug() {
    IRootController* root = BaseController::MainController();
    IPopupController* popups = root ? root->Popups() : nullptr;
    if (!popups || !popups->ShowDebugPopup()) Log::Info("UIGameController: there is no debug popup yet");
}

bool UIGameController::OnBackPressed() {
    IRootController* root = BaseController::MainController();
    IPopupController* popups = root ? root->Popups() : nullptr;
    if (!popups) return false;
    // The order decides what one press does: close a popup, else close the keys help, else open
    // the settings. Each success returns at once, so a press never does two of these.
    if (popups->CloseTopPopup()) return true;
    // The keys help lies over the board, under every popup: it is the next thing the
    // key closes, before it opens anything.
    if (BuildAids* aids = engine::FindFirstObjectOfType<BuildAids>(); aids && aids->helpShown()) {
        aids->ToggleHelp();
        return true;
    }
    if (popups->ShowSettingPopup()) return true;
    Log::Info("UIGameController: the back key found no popup to close and no settings to open");
    return false;
}

// ---------------------------------------------------------------- key flight

IKeyFlight* UIGameController::KeyFlight() { return keyBox.Get(); }

void UIGameController::RunGetKeyAnimationFrom(engine::Vector3 from) {
    // The camera is looked up again for each flight, since the one found in Awake may have gone
    // with its scene while the HUD stayed.
    _camera = engine::Camera::main();
    if (KeyBox* box = keyBox.Get()) box->FlyKeyFrom(from, _camera.Get());
}

}  // namespace pw
