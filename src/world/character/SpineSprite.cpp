/*
 * Plays a start animation on request and later replaces it with a queue of results, at once or
 * after a delay, on the skeleton found in Awake.
 */
#include "world/character/SpineSprite.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace pw {

void SpineSprite::Awake() { _skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true); }

void SpineSprite::AnimationStart() {
    if (animationStart.empty()) return;
    if (auto* skeleton = _skeletonAnimation.Get()) skeleton->SetAnimationName(animationStart);
}

void SpineSprite::AnimationResult() {
    if (isDelay) {
        Invoke([this] { ResultStep(); }, delay);
    } else {
        ResultStep();
    }
}

void SpineSprite::ResultStep() {
    if (animationResults.empty()) {
        SetEnabled(false);
        return;
    }
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (!skeleton) return;
    // Emptied first, so the first result starts now instead of queuing behind the start animation.
    skeleton->state().ClearTracks();
    if (clearAll) skeleton->skeleton().SetToSetupPose();
    // Each result starts when the one before ends; the last one stays on, looping.
    for (std::size_t i = 0; i < animationResults.size(); ++i) {
        // Of three results, 0 and 1 play once and 2 loops.
        bool last = i + 1 == animationResults.size();
        skeleton->state().AddAnimation(0, animationResults[i], last, 0.0f);
    }
}

}  // namespace pw
