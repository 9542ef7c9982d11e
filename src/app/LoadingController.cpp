/*
 * Drives the loading screen with two flows that meet in isAdDone. Update decides frame by frame
 * whether the advertisement has been shown or given up, while the LoadScene routine, begun by
 * Start, moves the bar and polls the scene, the fetch and the advertisement. Once all three are
 * done, the routine creates the sequencer, lets the scene in and asks for the banner. Start also
 * records the time from which the sequencer works out the reported wait.
 */
#include "app/LoadingController.h"

#include <algorithm>
#include <cmath>

#include "app/LevelSceneManager.h"
#include "app/MainController.h"
#include "common/GameInfo.h"
#include "common/IAdController.h"
#include "common/IUIGameController.h"
#include "common/MyFunc.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/RemoteConfigController.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pw {

namespace {

pw::MainController* Root() { return dynamic_cast<pw::MainController*>(BaseController::MainController()); }

}  // namespace

std::string LoadingController::NextSceneName() {
    return DataManager::Instance().UserData().IsShowIntro() ? "Lobby" : "Intro";
}

float LoadingController::DisplayedProgress(float loadProgress) {
    // A held-back load stops at 0.9, which has to look full: 0.45 shows as 0.5 and 0.9 as 1. The
    // clamp keeps the bar full when progress goes on after the release.
    return std::clamp(loadProgress / READY_PROGRESS, 0.0f, 1.0f);
}

std::string LoadingController::PercentText(float value) {
    // "{0:n0}" rounds half away from zero.
    return MyFunc::FormatMoney(static_cast<std::int64_t>(std::lround(value * 100.0f))) + "%";
}

// False until LoadScene has a load, and for good if the scene could not be loaded.
bool LoadingController::isSceneReady() const { return _load && _load->progress() >= READY_PROGRESS; }

bool LoadingController::isFetchDone() const {
    pw::MainController* root = Root();
    if (!root) return true;  // nothing is fetched without the root
    const pw::RemoteConfigController* remote = root->RemoteConfigController.Get();
    // A root without a remote configuration controller counts as done, or the screen would wait
    // for a fetch that nobody makes.
    return !remote || remote->isFetchDone;
}

void LoadingController::Start() {
    BaseController::Start();
    if (engine::Slider* bar = sliderBar.Get()) {
        bar->gameObject().SetActive(true);
        bar->SetValueWithoutNotify(0.0f);
    }
    if (engine::Text* text = loadingText.Get()) text->text = LOADING;
    StartRoutine(LoadScene());
    GameInfo::TimeLoadingStart = engine::Time::unscaledTime();
}

void LoadingController::Update() {
    BaseController::Update();
    if (DataManager::Instance().UserData().IsFirstTimePlaying()) {
        // Nobody has played yet: an advertisement before the first level is not shown.
        _isTimeOut = true;
        return;
    }
    if (!_isShowOpenAdsFirstTime) {
        pw::MainController* root = Root();
        IAdController* ads = root ? root->Ads() : nullptr;
        if (!ConfigGame::EnableAds || !ads || !ads->HasAppOpenAds()) {
            // No advertisement can come in this run: waiting the full time-out for
            // one kept every later start on this screen for seven seconds.
            _isTimeOut = true;
            return;
        }
        if (ads && ads->IsAppOpenAdAvailable()) {
            // The flag below is set in the same frame, so isAdDone turns true when the
            // advertisement is asked for, not when it closes.
            ads->ShowAppOpenAd();
            _isShowOpenAdsFirstTime = true;
        }
    }
    if (_tick > TIME_OUT) _isTimeOut = true;
    _tick += engine::Time::deltaTime();
}

void LoadingController::ShowProgress(float value) {
    engine::Ref<engine::Slider> bar = sliderBar;
    if (engine::Slider* slider = bar.Get()) {
        // The tween lasts as long as the wait between updates, so the bar glides from value to
        // value while the text jumps. Its functions hold a Ref because the slider may go before
        // the tween ends.
        engine::Tweens::To([bar] { return bar ? bar->value() : 0.0f; },
                           [bar](float v) {
                               if (engine::Slider* s = bar.Get()) s->SetValueWithoutNotify(v);
                           },
                           value, STEP)
            ->SetTarget(slider);
    }
    if (engine::Text* text = loadingText.Get()) text->text = PercentText(value);
}

engine::Routine LoadingController::LoadScene() {
    const std::string next = NextSceneName();
    _load = engine::SceneManager::LoadSceneAsync(next);
    if (!_load) {
        engine::Log::Error("LoadingController: the scene \"" + next + "\" cannot be loaded");
        co_return;
    }
    _load->allowSceneActivation = false;
    while (!_load->isDone()) {
        ShowProgress(DisplayedProgress(_load->progress()));
        co_await engine::WaitForSeconds(STEP);
        // The loop runs on until the load is done, so `_released` keeps the release from happening
        // twice.
        if (!_released && isSceneReady() && isFetchDone() && isAdDone()) {
            _released = true;
            pw::MainController* root = Root();
            // The sequencer is made once per run, when the game proper begins.
            if (root && !root->LevelSceneManager) LevelSceneManager::Create();
            // Comes after the sequencer is created, so the next scene finds it in place.
            _load->allowSceneActivation = true;
            if (root) root->Hud()->InitBannerAd();
        }
        co_await engine::NextFrame();
    }
}

}  // namespace pw
