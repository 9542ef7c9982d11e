/*
 * Carries one tween from delay to end. Advance uses up the delay and calls Goto, which clamps the
 * time and calls Render; that finds the loop and progress and passes the eased value to Apply.
 * Finish then marks completion. Sequences call Goto directly, which works on a paused tween.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    _ease = ease;
    _overshoot = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds < 0 ? 0 : seconds;
    if (!_begun) _delayLeft = _delay;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    _hasTarget = target != nullptr;
    _target = target ? target->handle() : ObjectHandle{};
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    _onKill = std::move(fn);
    return *this;
}

float Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

// Begin waits until here so that start values are those of the first played frame. With a duration
// of 2 and 3 loops, time 5 gives loop 2 and t = 0.5.
void Tween::Render(float time) {
    if (!_begun) {
        _begun = true;
        Begin();
        if (_onStart) _onStart();
    }
    float full = FullDuration();
    bool atEnd = time >= full;
    int loop = 0;
    float t = 1.0f;
    if (_duration > 0.0f) {
        if (atEnd) {
            // At time 6 of that example, division would give loop 3 at t = 0; the end must stay in
            // loop 2 at t = 1.
            loop = _loops - 1;
        } else {
            loop = static_cast<int>(std::floor(time / _duration));
            t = (time - static_cast<float>(loop) * _duration) / _duration;
        }
    }
    // Odd yoyo loops run backwards, so two yoyo loops finish on the start value.
    float raw = (_loopType == LoopType::Yoyo && (loop % 2) == 1) ? 1.0f - t : t;
    Apply(EaseAt(raw), raw, loop);
    if (_onUpdate) _onUpdate();
}

void Tween::Advance(float dt) {
    if (_killed || !_playing) return;
    if (!_delaySet) {
        _delaySet = true;
        _delayLeft = _delay;
    }
    if (_delayLeft > 0.0f) {
        _delayLeft -= dt;
        if (_delayLeft > 0.0f) return;
        dt = -_delayLeft;  // the rest of this frame counts as play time
        _delayLeft = 0.0f;
    }
    Goto(_elapsed + dt);
}

void Tween::Goto(float time) {
    if (_killed) return;
    _delaySet = true;
    _delayLeft = 0.0f;
    _elapsed = time < 0 ? 0 : time;
    float full = FullDuration();
    if (_elapsed >= full) _elapsed = full;
    Render(_elapsed);
    if (_elapsed >= full) Finish(true);
}

// Leaves _begun set, so start values are not read again and OnStart does not repeat. Clearing
// _delaySet makes a later Advance wait out the delay again.
void Tween::Rewind() {
    _elapsed = 0.0f;
    _completed = false;
    _delaySet = false;
    OnRewind();
    if (_begun) Apply(EaseAt(0.0f), 0.0f, 0);
}

void Tween::Finish(bool runComplete) {
    // A callback during Render may already have killed the tween; OnComplete must not follow.
    if (_killed) return;
    _completed = true;
    // A tween inside a sequence stays alive: the sequence may rewind it.
    if (_inSequence) {
        if (runComplete && _onComplete) _onComplete();
        return;
    }
    // Set before the callbacks, so a Kill from inside OnComplete does nothing.
    _killed = true;
    if (runComplete && _onComplete) _onComplete();
    if (_onKill) _onKill();
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete && !_completed) {
        if (std::isinf(FullDuration())) {
            Render(_duration);
        } else {
            _elapsed = FullDuration();
            Render(_elapsed);
        }
        _completed = true;
        if (_onComplete) _onComplete();
    }
    _killed = true;
    if (_onKill) _onKill();
}

}  // namespace engine
