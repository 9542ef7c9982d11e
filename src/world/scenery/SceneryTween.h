#pragma once
// What TweenWhenStart and TweenWhenSuccess share: one tween of a piece of scenery
// towards a destination object (or a fade, or a flip), after a delay.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace pw {

class SceneryTween {
public:
    // The values match both components' enumerations.
    enum class Kind { Move = 0, Rotate = 1, Scale = 2, Jump = 3, Opacity = 4, FlipX = 5 };

    struct Settings {
        Kind type = Kind::Move;
        engine::Ref<engine::GameObject> destination;
        float duration = 1.0f;
        float jumpPower = 0.0f;
        engine::Ease easing = engine::Ease::Linear;
        float targetOpacity = 0.0f;
    };

    // Starts the tween on `self` now; nullptr when the kind tweens nothing (Scale,
    // FlipX, Opacity without a sprite renderer) or its destination is missing (logged).
    static engine::TweenPtr Run(engine::GameObject& self, const Settings& settings);
};

}  // namespace pw
