/*
 * Hands a component's enabling, routines and delayed calls to the current Runtime, passing the
 * component along as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the Runtime is told, so it finds the new value on the component.
    _enabled = enabled;
    Runtime::Current().OnComponentEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // The pointer is tested first because a component not yet added to an object has none; the
    // warning then shows "?" for the name.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) {
        Log::Warning(Str("Routine couldn't be started because the game object '",
                         _gameObject ? _gameObject->name() : std::string("?"), "' is inactive"));
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (id) Runtime::Current().routines().Stop(id);
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopAll(this); }

RoutineId Component::Invoke(std::function<void()> fn, float delay) {
    return Runtime::Current().routines().Invoke(this, std::move(fn), delay);
}

}  // namespace engine
