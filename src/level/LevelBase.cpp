/*
 * Runs the paper fade over a level scene and moves the Go button aside while Skip is shown. Awake
 * records where Go stands, so it has to run before TurnOffSkip puts the button back there. Start
 * hides the panel and then fades in; both fades share one routine handle, so a new fade stops the
 * one before it. The panel and buttons are fetched and tested at each use, so a scene without one
 * of them skips that part.
 */
#include "level/LevelBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "common/art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace pw {

namespace {
// A pale cream, the colour of paper, so the fade does not flash white.
const engine::Color FADE_COLOR(0.99f, 0.99f, 0.96f, 1.0f);
}  // namespace

void LevelBase::Awake() {
    BaseController::Awake();
    RememberGoPosition();
}

void LevelBase::RememberGoPosition() {
    if (engine::Button* go = buttonGo.Get()) {
        engine::Vector3 at = go->transform().localPosition();
        // The z is dropped, so TurnOffSkip puts Go back at depth 0. Called while Go is moved
        // aside, this would record the moved place as the original.
        _buttonGoOriginalPos = {at.x, at.y, 0.0f};
    }
}

void LevelBase::Start() {
    BaseController::Start();
    if (engine::Image* panel = PanelLoader.Get()) panel->gameObject().SetActive(false);
    FadeIn();
}

void LevelBase::FadeIn() {
    engine::Image* panel = PanelLoader.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->color = FADE_COLOR;
    // A level resumed at a later board opens play while the scene still fades in:
    // the fading paper must not eat the player's first touches.
    panel->raycastTarget = false;
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(1.0f, 0.0f, FADE_IN_TIME, true));
}

void LevelBase::FadeOut() {
    engine::Image* panel = PanelLoader.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->color = FADE_COLOR.WithAlpha(0.0f);
    // Leaving the scene: nothing under the paper may be touched any more.
    panel->raycastTarget = true;
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(0.0f, 1.0f, FADE_OUT_TIME, false));
}

engine::Routine LevelBase::Fade(float from, float to, float seconds, bool hideAfter) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // The alpha runs in a straight line: fading in from 1 to 0 over 0.5 s, it is 1 + (0 - 1) *
        // 0.125 / 0.5 = 0.75 after 0.125 s.
        if (engine::Image* panel = PanelLoader.Get()) panel->color = FADE_COLOR.WithAlpha(from + (to - from) * elapsed / seconds);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends once the time is reached, without drawing the end value, so it is set here.
    if (engine::Image* panel = PanelLoader.Get()) {
        panel->color = FADE_COLOR.WithAlpha(to);
        if (hideAfter) panel->gameObject().SetActive(false);
    }
}

void LevelBase::TurnOnSkip() {
    if (engine::Button* skip = buttonSkip.Get()) skip->gameObject().SetActive(true);
    if (engine::Button* go = buttonGo.Get()) go->transform().SetLocalPosition(buttonGoLeftPos);
}

void LevelBase::TurnOffSkip() {
    if (engine::Button* skip = buttonSkip.Get()) skip->gameObject().SetActive(false);
    if (engine::Button* go = buttonGo.Get()) go->transform().SetLocalPosition(_buttonGoOriginalPos);
}

bool LevelBase::skipShown() const {
    engine::Button* skip = buttonSkip.Get();
    return skip && skip->gameObject().activeSelf();
}

void LevelBase::SetGoReady(bool ready) {
    // Stored before the button is looked up, so goReady() answers correctly in a scene without a
    // Go button.
    _goReady = ready;
    engine::Button* go = buttonGo.Get();
    if (!go) return;
    if (auto* face = go->gameObject().GetComponent<engine::Image>())
        face->color = ready ? Palette::UI_GREEN : Palette::UI_GREY;
}

}  // namespace pw
