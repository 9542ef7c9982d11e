#pragma once
// A water creature: a skeleton that hides under the water until the level calls it
// up, then surfaces and plays one of its attacks.
//
// Made from a template once per level (WaterArea::InitFish) and hidden on its
// first frame; from its first attack on it stays shown, sunk below the surface
// between attacks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/water/AnimationSequence.h"
#include "world/water/FishManager.h"

namespace engine {
class SkeletonAnimation;
}

namespace pw {

class Fish : public engine::Component {
public:
    // Shows the creature and plays one attack drawn uniformly from attackAnimations
    // on track 0, its names queued one after another. CompleteCallback runs once the
    // summed durations have passed (a frame later for a creature without attacks).
    void PlayFinishAnimation();

    FishManager::FishEnum fishType = FishManager::FishEnum::Piranha;
    std::vector<AnimationSequence> attackAnimations;
    // Read when an attack ends, so the last one set is called.
    engine::Slot<> CompleteCallback;

    // Seconds the most recent attack lasts; 0 before the first.
    float attackDuration() const { return _attackDuration; }
    engine::SkeletonAnimation* skeletonAnimation() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine CompleteAfter(float seconds);

    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
    float _attackDuration = 0.0f;
    bool _hasAttacked = false;
};

}  // namespace pw
