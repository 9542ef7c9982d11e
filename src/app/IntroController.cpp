/*
 * Runs the intro scene from its first frame until the first level may appear. Start begins a
 * held-back load and hooks the tutorial card's button to Continue, which switches the HUD, reports
 * the level start, hides the card and releases the load. The button and the fallback without a
 * card both end in Continue, so the load has to be requested before either can happen. The HUD,
 * popups and analytics are reached through the root controller, and without a root those parts are
 * skipped.
 */
#include "app/IntroController.h"

#include "app/MainController.h"
#include "common/ANALYTIC_EVENT.h"
#include "common/IAnalyticController.h"
#include "common/IUIGameController.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "meta/PopupController.h"
#include "meta/PopupTutorial.h"

namespace pw {

namespace {

// The cast gives null both for a missing root and for one of another type, so callers test the
// result.
pw::MainController* Root() { return dynamic_cast<pw::MainController*>(BaseController::MainController()); }

}  // namespace

PopupController* IntroController::Popups() const {
    pw::MainController* root = Root();
    return root ? dynamic_cast<PopupController*>(root->Popups()) : nullptr;
}

void IntroController::Start() {
    BaseController::Start();
    UserData& user = DataManager::Instance().UserData();
    PopupController* popups = Popups();
    // The card waits under the consent notice: accepting it opens the card, so the
    // player never reaches the level past a notice that has stopped game time.
    bool consentShown = false;
    // Stays false when there are no popups or the notice did not open; Start then shows the card
    // itself, since no notice will do it.
    if (ISCONST::RemoteConfig::EnableGDPR && !user.IsAcceptGDPR()) consentShown = popups && popups->ShowGDPRPopup();
    user.SetIsShowIntro(true);
    _load = engine::SceneManager::LoadSceneAsync(FIRST_LEVEL_SCENE);
    if (_load) _load->allowSceneActivation = false;

    auto* tutorial = popups ? dynamic_cast<PopupTutorial*>(popups->PopupTutorial.Get()) : nullptr;
    engine::Button* button = tutorial ? tutorial->continueButton.Get() : nullptr;
    if (!button) {
        // No card to read: the first level follows at once.
        engine::Log::Warning("IntroController: no tutorial popup; the first level starts at once");
        Continue();
        return;
    }
    // The button can outlive this scene, so its handler holds a Ref and asks for the controller at
    // each click.
    engine::Ref<IntroController> self(this);
    _button = button;
    _clickHandle = button->onClick.Add([self] {
        if (IntroController* intro = self.Get()) intro->Continue();
    });
    if (!consentShown) tutorial->Show();
}

void IntroController::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->onClick.Remove(_clickHandle);
    BaseController::OnDestroy();
}

void IntroController::Continue() {
    // A second click while the level is still coming in would otherwise log the level start twice.
    if (_continued) return;
    _continued = true;
    const int level = DataManager::Instance().UserData().CurrentLevel();
    if (pw::MainController* root = Root()) {
        root->Hud()->SetUIOnPlaying();
        root->Hud()->SetLevelTitle(level);
        if (level == 0) root->Analytics()->LogEvent(ANALYTIC_EVENT::TUTORIAL_BEGIN);
        // The stored position counts from zero and analytics from one: position 0 is reported as
        // level 1.
        root->Analytics()->LogLevelStart(level + 1);
    }
    if (PopupController* popups = Popups()) {
        if (PopupBase* tutorial = popups->PopupTutorial.Get(); tutorial && tutorial->isShown()) tutorial->Hide();
    }
    if (_load) _load->allowSceneActivation = true;
}

}  // namespace pw
