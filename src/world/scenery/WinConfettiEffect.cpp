#include "world/scenery/WinConfettiEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "world/scenery/ConfettiRain.h"

namespace pw {

void WinConfettiEffect::Show(bool loop) {
    for (const auto& ref : ConfettiObjects) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        go->SetActive(true);
        auto* particles = go->GetComponent<engine::ParticleSystem>();
        if (!particles) {
            if (auto* rain = go->GetComponent<ConfettiRain>()) {
                rain->Play(loop);
                continue;
            }
            engine::Log::Warning(engine::Str("WinConfettiEffect: '", go->name(), "' has no particle system or confetti rain"));
            continue;
        }
        // Play reaches the systems of child objects, so looping does too.
        if (loop) {
            for (auto* each : go->GetComponentsInChildren<engine::ParticleSystem>()) each->looping = true;
        }
        particles->Play();
    }
    if (engine::GameObject* score = scoreSprite.Get()) {
        score->SetActive(true);
        if (auto* animator = score->GetComponent<engine::Animator>()) {
            animator->Play(PERFECT_STATE);
        } else {
            engine::Log::Warning(engine::Str("WinConfettiEffect: '", score->name(), "' has no animator"));
        }
    }
}

void WinConfettiEffect::Hide() {
    for (const auto& ref : ConfettiObjects) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        // Stopped while still shown: a hidden object's children are out of reach of
        // Stop. Cleared too, so the next win starts without last time's pieces in the air.
        if (auto* particles = go->GetComponent<engine::ParticleSystem>())
            particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        if (auto* rain = go->GetComponent<ConfettiRain>()) rain->Stop(true);
        go->SetActive(false);
    }
    if (engine::GameObject* score = scoreSprite.Get()) score->SetActive(false);
}

}  // namespace pw
