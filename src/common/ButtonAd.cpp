/*
 * Switches an ad button between idle, pulsing and loading. The static StartLoading and StopLoading
 * pick the component or the bare button; the component then keeps three things in step: the
 * animator's flags, the button's interactable flag and _isLoading. Loading starts at once but ends
 * through a delayed LoadDone, and enabling the object resets it all.
 */
#include "common/ButtonAd.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace pw {

namespace {
constexpr float TWO_PI = 6.2831853f;
}

ButtonAd* ButtonAd::On(engine::Component* button) {
    return button ? button->gameObject().GetComponent<ButtonAd>() : nullptr;
}

void ButtonAd::StartLoading(engine::Button* button) {
    if (!button) return;
    if (ButtonAd* ad = On(button)) {
        ad->SetLoading();
    } else {
        button->interactable = false;
    }
}

void ButtonAd::StopLoading(engine::Button* button) {
    if (!button) return;
    if (ButtonAd* ad = On(button)) {
        ad->SetLoadDone();
    } else {
        button->interactable = true;
    }
}

// Fills only what was not assigned beforehand. An assigned animator is used as it is, so it must
// bring its own Loading and PingPong flags.
void ButtonAd::Awake() {
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
    if (!_animator) BuildAnimator();
}

void ButtonAd::BuildAnimator() {
    engine::Animator* animator = gameObject().AddComponent<engine::Animator>();
    _animator = animator;
    animator->AddBool(LOADING);
    animator->AddBool(PING_PONG);
    // The state callbacks hold a weak handle and look the object up on each call, so they do
    // nothing once it is gone.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto scale = [self](float s) {
        if (engine::GameObject* go = self.Get()) go->transform().SetLocalScale({s, s, 1.0f});
    };
    auto alpha = [self](float a) {
        engine::GameObject* go = self.Get();
        engine::Graphic* g = go ? go->GetComponent<engine::Graphic>() : nullptr;
        if (g) g->color.a = a;
    };
    animator->AddCallbackState("Idle", [scale, alpha] {
        scale(1.0f);
        alpha(1.0f);
    });
    // Scale swings between 0.94 and 1.06: at t = 0.3, a quarter of the period, the sine is 1. The
    // exit callback restores full size when the pulse is cut off midway.
    animator->AddCallbackState(
        PING_PONG, [alpha] { alpha(1.0f); },
        [scale](float t) { scale(1.0f + PULSE_SCALE * std::sin(TWO_PI * t / PULSE_PERIOD)); },
        [scale] { scale(1.0f); });
    // Alpha swings around 0.55, from 0.75 at t = 0.3 down to 0.35 at t = 0.9.
    animator->AddCallbackState(
        LOADING, [scale] { scale(1.0f); },
        [alpha](float t) { alpha(LOADING_ALPHA + 0.2f * std::sin(TWO_PI * t / PULSE_PERIOD)); },
        [alpha] { alpha(1.0f); });
    animator->SetDefaultState("Idle");
    // Loading wins over the pulse; either ending leads back to what is still asked.
    animator->AddTransition("", LOADING).When(LOADING, true);
    // SetLoading leaves PingPong set, so a button that pulsed before loading goes back to pulsing.
    animator->AddTransition(LOADING, PING_PONG).When(LOADING, false).When(PING_PONG, true);
    animator->AddTransition(LOADING, "Idle").When(LOADING, false).When(PING_PONG, false);
    animator->AddTransition("Idle", PING_PONG).When(PING_PONG, true).When(LOADING, false);
    animator->AddTransition(PING_PONG, "Idle").When(PING_PONG, false);
}

// Clears a loading state left from before the object was disabled, which SetLoadDone does not end
// while the object is inactive.
void ButtonAd::OnEnable() {
    SetPressable(true);
    _isLoading = false;
    SetBool(LOADING, false);
    if (isPingPong) SetBool(PING_PONG, true);
}

void ButtonAd::SetLoading() {
    SetBool(LOADING, true);
    _isLoading = true;
    SetPressable(false);
}

void ButtonAd::SetLoadDone() {
    if (!gameObject().activeInHierarchy()) return;
    engine::Ref<ButtonAd> self(this);
    Invoke(
        [self] {
            // The button may be destroyed during the delay, hence the weak handle.
            if (ButtonAd* b = self.Get()) b->LoadDone();
        },
        LOAD_DONE_DELAY);
}

void ButtonAd::LoadDone() {
    // Makes a late or repeated call harmless, such as one arriving after OnEnable has already
    // reset the state.
    if (!_isLoading) return;
    SetBool(LOADING, false);
    SetPressable(true);
    _isLoading = false;
}

void ButtonAd::SetBool(const char* name, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

void ButtonAd::SetPressable(bool pressable) {
    if (engine::Button* button = _button.Get()) button->interactable = pressable;
}

}  // namespace pw
