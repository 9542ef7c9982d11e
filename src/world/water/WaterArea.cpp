/*
 * Turns a fall into the water into a splash, a sound and a delayed creature attack. InitFish has
 * to make the creature beforehand; the trigger handler then runs the immediate effects and passes
 * the entry point to a routine, which waits, moves the creature there and starts it. The
 * creature's completion slot leads back to OnAnimationFinish, which is also raised when there is
 * no creature.
 */
#include "world/water/WaterArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/WaterRenderer.h"
#include "common/ISoundPlayer.h"
#include "world/water/Fish.h"

namespace pw {

Fish* WaterArea::fish() const { return _fish.Get(); }

void WaterArea::Awake() {
    // A solid water would hold up what falls in; only a trigger reports entries.
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
        if (!c->isTrigger()) c->SetIsTrigger(true);
    }
}

void WaterArea::InitFish() {
    // Tests the creature itself, not a flag, so a call that made none leaves the next one free to
    // try again.
    if (_fish) return;
    _fishManager = gameObject().GetComponent<FishManager>();
    FishManager* manager = _fishManager.Get();
    if (!manager) {
        engine::Log::Warning(engine::Str("Water '", gameObject().name(), "' has no FishManager: no creature"));
        return;
    }
    const std::string& prefab =
        fishType != FishManager::FishEnum::Random ? manager->GetFishPrefab(fishType) : manager->RandomFish();
    engine::GameObject* copy = engine::Templates::Instantiate(prefab, &transform());
    if (!copy) return;  // Templates logged the unknown path
    _fish = copy->GetComponentInChildren<Fish>(true);
    if (!_fish) engine::Log::Warning(engine::Str("Creature template '", prefab, "' has no Fish"));
}

void WaterArea::SetFishPosition(float x, float y) {
    if (Fish* f = _fish.Get()) f->transform().SetPosition({x, y, FISH_Z});
}

void WaterArea::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& entering = other.gameObject();
    if (!entering.CompareTag(PLAYER_TAG) && !entering.CompareTag(BAR_TAG)) return;
    engine::Log::Info("Bar or character collision with water");
    // Copied now because the object may move on during the delay; splash and attack use the same
    // point.
    engine::Vector3 at = entering.transform().position();
    OnTrigger.Raise();

    if (!waterSplashVfx.empty()) engine::Templates::Instantiate(waterSplashVfx, at);
    if (auto* surface = gameObject().GetComponentInChildren<engine::WaterRenderer>()) surface->Splash(at.x);

    ISoundPlayer* sound = hasAudioController ? audioController.Get() : nullptr;
    if (sound) {
        // The upper bound is exclusive: six sounds give an index from 0 to 5.
        int pick = engine::Random::Range(0, static_cast<int>(fallWaterSounds.size()));
        sound->PlayOneShot(fallWaterSounds[static_cast<std::size_t>(pick)], 1.0f);
    }
    StartRoutine(AttackRoutine(at));
}

engine::Routine WaterArea::AttackRoutine(engine::Vector3 entry) {
    co_await engine::WaitForSeconds(ATTACK_DELAY);
    Fish* creature = _fish.Get();
    if (!creature) {
        // Without a creature the level would wait forever for the end of an attack
        // that never comes; report it at once so the lost board is handled.
        engine::Log::Warning(engine::Str("Water '", gameObject().name(), "' has no creature to attack"));
        OnAnimationFinish.Raise();
        co_return;
    }
    creature->transform().SetPosition({entry.x, entry.y, FISH_Z});
    creature->PlayFinishAnimation();
    engine::Ref<WaterArea> self(this);
    // Setting this after the start is in time because Fish raises the slot from a routine, after a
    // wait. The water is looked up when the callback runs, so one that no longer exists is
    // skipped.
    creature->CompleteCallback = [self] {
        if (WaterArea* water = self.Get()) water->OnAnimationFinish.Raise();
    };
}

}  // namespace pw
