#include "world/water/Fish.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace pw {

engine::SkeletonAnimation* Fish::skeletonAnimation() const { return _skeletonAnimation.Get(); }

void Fish::Awake() {
    _skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!_skeletonAnimation) engine::Log::Warning(engine::Str("Fish '", gameObject().name(), "' has no skeleton"));
}

void Fish::Start() {
    // An attack called before the creature's first frame has already shown it.
    if (!_hasAttacked) gameObject().SetActive(false);
}

void Fish::PlayFinishAnimation() {
    _hasAttacked = true;
    gameObject().SetActive(true);

    float total = 0.0f;
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (attackAnimations.empty()) {
        engine::Log::Warning(engine::Str("Fish '", gameObject().name(), "' has no attack animations"));
    } else if (skeleton) {
        const AnimationSequence& attack =
            attackAnimations[engine::Random::Range(0, static_cast<int>(attackAnimations.size()))];
        skeleton->state().ClearTracks();
        for (const std::string& name : attack.attackAnimations) {
            skeleton->state().AddAnimation(0, name, false, 0.0f);
            if (const engine::Animation* a = skeleton->data().FindAnimation(name)) total += a->duration;
        }
        // Pose the first key at once, so the creature does not show its setup pose
        // for a frame before it starts to rise.
        skeleton->RefreshPose();
    }
    _attackDuration = total;
    // Always through a routine: whoever sets CompleteCallback right after this call
    // is still in time, even for an attack of no length.
    StartRoutine(CompleteAfter(total));
}

engine::Routine Fish::CompleteAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    CompleteCallback.Raise();
}

}  // namespace pw
