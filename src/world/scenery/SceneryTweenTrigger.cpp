/*
 * Waits out the delay in a routine, then copies the component's fields into tween settings and
 * keeps the tween that SceneryTween hands back.
 */
#include "world/scenery/SceneryTweenTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/scenery/SceneryTween.h"

namespace pw {

void SceneryTweenTrigger::Invoke() {
    if (!isActiveAndEnabled()) {
        engine::Log::Warning(engine::Str(TriggerName(), " on '", gameObject().name(), "': inactive, not invoked"));
        return;
    }
    StartRoutine(Run());
}

engine::Routine SceneryTweenTrigger::Run() {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // Filled only after the wait, so a field changed during the delay still counts.
    SceneryTween::Settings settings;
    settings.type = static_cast<SceneryTween::Kind>(TweenKind());
    settings.destination = destination;
    settings.duration = duration;
    settings.jumpPower = jumpPower;
    settings.easing = easing;
    settings.targetOpacity = targetOpacity;
    _tween = SceneryTween::Run(gameObject(), settings);
}

}  // namespace pw
