#pragma once
// Starts a decorative skeleton on one of its animations drawn at random, so a row
// of identical figures does not move in step.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace pw {

class RandomSpineAnimation : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace pw
