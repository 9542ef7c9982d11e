#pragma once
// Advances animators and skeletons once a frame, after Update and routines: every
// Animator first (so a state entered this frame starts its animation), then every
// SkeletonAnimation. Components register themselves when they wake.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Animator;
class SkeletonAnimation;

class AnimationSystem : public RuntimeSystem {
public:
    // After tweens (order 100), so a tween's completion that starts an animation
    // shows it the same frame.
    int order() const override { return 150; }
    void OnUpdate() override;

    void Register(Animator& animator);
    void Register(SkeletonAnimation& skeleton);

private:
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<SkeletonAnimation>> _skeletons;
};

}  // namespace engine
