/*
 * Keeps shared ownership of registered tweens and advances them once per pass. Each pass works on
 * a copy of the list, kills tweens whose target is gone, advances the rest, then erases finished
 * ones. Tweens taken over by a sequence are dropped too, since the sequence drives them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void TweenManager::Add(const TweenPtr& tween) {
    if (tween) _tweens.push_back({tween, Time::frameCount()});
}

void TweenManager::OnUpdate() {
    auto snapshot = _tweens;  // callbacks may add or kill tweens
    for (auto& e : snapshot) {
        Tween& t = *e.tween;
        if (!t.IsActive() || t._inSequence) continue;
        // Checked before Advance, so setters never run on a destroyed target; paused tweens are
        // caught as well.
        if (const ObjectHandle* target = t.target(); target && !Object::Alive(*target)) {
            t.Kill(false);
            continue;
        }
        if (e.addedFrame >= Time::frameCount()) continue;
        t.Advance(t.ignoresTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(_tweens, [](const Entry& e) { return !e.tween->IsActive() || e.tween->_inSequence; });
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Kill runs callbacks that may add tweens, which would invalidate iteration over _tweens
    // itself.
    auto snapshot = _tweens;
    for (auto& e : snapshot) {
        const ObjectHandle* h = e.tween->target();
        if (h && *h == target->handle() && e.tween->IsActive()) {
            e.tween->Kill(complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    auto snapshot = _tweens;
    for (auto& e : snapshot) e.tween->Kill(complete);
    _tweens.clear();
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const Entry& e) { return e.tween->IsActive(); }));
}

}  // namespace engine
