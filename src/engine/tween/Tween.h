#pragma once
// A tween: a value driven from its start to an end over a duration with an easing.
//
// Tweens play as soon as they are made and are advanced by the TweenManager every
// frame, after Update and routines, in game time (or real time with SetUpdate(true)).
// The start value is read when the tween begins, after its delay. A tween whose
// target object is destroyed is killed silently. Keep the TweenPtr to control it;
// calls on a killed tween do nothing.
//
//   DOMove(transform, {2, 0, 0}, 0.5f)->SetEase(Ease::OutBack).OnComplete([] { ... });
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Settings (chainable).
    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance in real time, ignoring timeScale.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The object this tween animates; killed when it is destroyed, and found by KillTweensOf.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // --- Control.
    // Stops the tween; with complete, jumps to its end first and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { _playing = false; }
    void Play() { _playing = true; }

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing; }
    bool IsComplete() const { return _completed; }
    float duration() const { return _duration; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    // Length including every loop (infinite for endless loops), without the delay.
    float FullDuration() const;
    float elapsed() const { return _elapsed; }
    bool ignoresTimeScale() const { return _ignoreTimeScale; }
    const ObjectHandle* target() const { return _hasTarget ? &_target : nullptr; }

    // Advances by dt seconds; used by the manager and by sequences.
    void Advance(float dt);
    // Jumps to `time` seconds after the delay (clamped to the full duration).
    void Goto(float time);
    // Rewinds to the start (used when a sequence restarts a loop).
    void Rewind();

protected:
    explicit Tween(float duration) : _duration(duration < 0 ? 0 : duration) {}
    // Reads start values; called once when the tween begins (after its delay).
    virtual void Begin() {}
    // Applies the eased fraction (0..1, may overshoot) of loop `loopIndex`.
    virtual void Apply(float eased, float rawT, int loopIndex) = 0;
    // Sequences override to rewind children.
    virtual void OnRewind() {}
    float EaseAt(float t) const { return EaseValue(_ease, t, _overshoot); }

    friend class Sequence;
    friend class TweenManager;
    bool _inSequence = false;

private:
    void Render(float time);
    void Finish(bool runComplete);

    float _duration;
    float _delay = 0.0f;
    float _delayLeft = 0.0f;
    bool _delaySet = false;
    Ease _ease = Ease::OutQuad;
    float _overshoot = 1.70158f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _ignoreTimeScale = false;
    bool _hasTarget = false;
    ObjectHandle _target;
    bool _playing = true;
    bool _begun = false;
    bool _completed = false;
    bool _killed = false;
    float _elapsed = 0.0f;
    std::function<void()> _onStart, _onUpdate, _onComplete, _onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of any value with a getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    using Lerp = std::function<T(const T&, const T&, float)>;
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, Lerp lerp)
        : Tween(duration), _get(std::move(getter)), _set(std::move(setter)), _end(end), _lerp(std::move(lerp)) {}

protected:
    void Begin() override { _start = _get ? _get() : _end; }
    void Apply(float eased, float, int) override {
        if (_set) _set(_lerp(_start, _end, eased));
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{};
    T _end;
    Lerp _lerp;
};

// A tween driven by a function of progress: fn(eased, rawT) for each frame.
class FunctionTween : public Tween {
public:
    FunctionTween(float duration, std::function<void()> begin, std::function<void(float, float)> apply)
        : Tween(duration), _begin(std::move(begin)), _apply(std::move(apply)) {}

protected:
    void Begin() override {
        if (_begin) _begin();
    }
    void Apply(float eased, float raw, int) override {
        if (_apply) _apply(eased, raw);
    }

private:
    std::function<void()> _begin;
    std::function<void(float, float)> _apply;
};

}  // namespace engine
