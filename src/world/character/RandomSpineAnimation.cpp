/*
 * Finds a skeleton among its object's children and, on Start, makes one randomly drawn animation
 * current, doing nothing if there is no skeleton or animation.
 */
#include "world/character/RandomSpineAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace pw {

void RandomSpineAnimation::Awake() {
    _skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void RandomSpineAnimation::Start() {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (!skeleton) return;
    const auto& animations = skeleton->data().animations();
    if (animations.empty()) return;
    // Range must exclude its upper bound: four animations give 0 to 3.
    int pick = engine::Random::Range(0, static_cast<int>(animations.size()));
    skeleton->SetAnimationName(animations[static_cast<std::size_t>(pick)]->name);
}

}  // namespace pw
