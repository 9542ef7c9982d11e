#pragma once
// What TweenWhenStart and TweenWhenSuccess share: after `delay` seconds, one tween
// of this object towards `destination`, started when the level controller invokes
// it. Each of the two names its own kinds of tween.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace pw {

class SceneryTweenTrigger : public engine::Component {
public:
    // Starts the delayed tween; an inactive trigger logs a warning and does nothing.
    void Invoke();
    using engine::Component::Invoke;

    engine::Ref<engine::GameObject> destination;
    float duration = 1.0f;  // seconds
    float jumpPower = 0.0f;
    engine::Ease easing = engine::Ease::Linear;
    float delay = 0.0f;     // seconds
    float targetOpacity = 0.0f;

    // The tween the last invocation started; null before, or when it tweens nothing.
    const engine::TweenPtr& tween() const { return _tween; }

protected:
    // The kind of tween, as numbered by SceneryTween::Kind.
    virtual int TweenKind() const = 0;
    // The component's name, for the warning.
    virtual const char* TriggerName() const = 0;

private:
    engine::Routine Run();

    engine::TweenPtr _tween;
};

}  // namespace pw
