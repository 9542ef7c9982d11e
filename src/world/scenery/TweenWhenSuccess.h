#pragma once
// Scenery that moves, turns, jumps, fades or flips when a level is won (the
// level controller invokes every one under it after the last board).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace pw {

class TweenWhenSuccess : public engine::Component {
public:
    enum class TweenType { Move = 0, Rotate = 1, Scale = 2, Jump = 3, Opacity = 4, FlipX = 5 };

    // After `delay` seconds, one tween of this object towards `destination`:
    // Move to its world position, Rotate to its rotation, Jump to its position
    // (one arc of height jumpPower), Opacity: fade the sprite to targetOpacity.
    // Scale does nothing; Opacity without a sprite renderer does nothing; FlipX
    // negates the local scale x at once.
    void Invoke();
    using engine::Component::Invoke;

    TweenType type = TweenType::Move;
    engine::Ref<engine::GameObject> destination;
    float duration = 1.0f;  // seconds
    float jumpPower = 0.0f;
    engine::Ease easing = engine::Ease::Linear;
    float delay = 0.0f;     // seconds
    float targetOpacity = 0.0f;

    // The tween the last invocation started; null before, or when it tweens nothing.
    const engine::TweenPtr& tween() const { return _tween; }

private:
    engine::Routine Run();

    engine::TweenPtr _tween;
};

}  // namespace pw
