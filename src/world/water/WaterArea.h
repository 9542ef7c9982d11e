#pragma once
// The stretch of water under a level's boards. When the stickman (tag "Player") or
// a bar (tag "Bar") enters its trigger volume it reports that at once (OnTrigger),
// throws up a splash, plays a splash sound and, ATTACK_DELAY seconds later, calls
// the level's creature up at the point of entry; when the creature's attack has
// played through it reports that too (OnAnimationFinish). Every entry starts its
// own attack, and every attack that completes reports once.
//
// The level controller makes the creature (InitFish), moves it under each board
// (SetFishPosition) and sets both callbacks per board. Other objects are ignored.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "world/water/FishManager.h"

namespace pw {

class Fish;
class ISoundPlayer;

class WaterArea : public engine::Component {
public:
    // Makes the level's creature from this object's FishManager (fishType, or a
    // random kind for Random) as a child of the water. Once per level: a later call
    // keeps the creature already made.
    void InitFish();
    // Puts the creature at world (x, y) with z = FISH_Z.
    void SetFishPosition(float x, float y);

    FishManager::FishEnum fishType = FishManager::FishEnum::Random;
    // Template of the splash made where an object enters; "" makes none.
    std::string waterSplashVfx;
    // Single callbacks: setting one replaces the previous.
    engine::Slot<> OnTrigger;
    engine::Slot<> OnAnimationFinish;
    // Handed in by the level when the application's sound player exists; without
    // it the water is silent.
    engine::Ref<ISoundPlayer> audioController;
    bool hasAudioController = false;

    static constexpr std::array<const char*, 6> fallWaterSounds{
        "Bridge_Sound/Fall Into Water 1", "Bridge_Sound/Fall Into Water 2", "Bridge_Sound/Fall Into Water 3",
        "Bridge_Sound/Fall Into Water 4", "Bridge_Sound/Fall Into Water 5", "Bridge_Sound/Fall Into Water 6"};
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* BAR_TAG = "Bar";
    // The splash settles before the creature shows, so the player sees both.
    static constexpr float ATTACK_DELAY = 0.5f;
    // In front of the boards' pieces.
    static constexpr float FISH_Z = -3.0f;

    // The level's creature; nullptr before InitFish (or when its template is missing).
    Fish* fish() const;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine AttackRoutine(engine::Vector3 entry);

    engine::Ref<FishManager> _fishManager;
    engine::Ref<Fish> _fish;
};

}  // namespace pw
