#pragma once
// A decorative skeleton of the level that reacts to the level's course: a start
// animation when the level begins, and a queue of result animations when it is won.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace pw {

class SpineSprite : public engine::Component {
public:
    // Makes animationStart the current animation, unless it is empty.
    void AnimationStart();
    // After `delay` s when isDelay, else at once: plays animationResults in order on
    // track 0, the last one looping; with an empty list switches this component off.
    void AnimationResult();

    std::string animationStart;
    std::vector<std::string> animationResults;
    bool isDelay = false;
    float delay = 0.0f;   // seconds
    bool clearAll = false;  // reset the skeleton to its setup pose before the results

    void Awake() override;

private:
    void ResultStep();
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace pw
