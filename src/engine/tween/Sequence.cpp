#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    auto seq = std::make_shared<Sequence>();
    Runtime::Current().System<TweenManager>().Add(seq);
    return seq;
}

void Sequence::Place(const TweenPtr& tween, float start) {
    if (!tween) return;
    tween->_inSequence = true;
    tween->Pause();  // driven only through Goto from now on
    float span = tween->delay() + (std::isinf(tween->FullDuration()) ? tween->duration() : tween->FullDuration());
    _items.push_back({tween, nullptr, start, false});
    _lastStart = start;
    _duration = std::max(_duration, start + span);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    Place(tween, _duration);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _lastStart = _duration;
    _duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(_duration, std::move(fn)); }

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(tween, _lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    float last = _lastStart;
    Place(tween, std::max(0.0f, atSeconds));
    _lastStart = last;  // Insert does not move the Join point
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    _items.push_back({nullptr, std::move(fn), std::max(0.0f, atSeconds), false});
    _duration = std::max(_duration, atSeconds);
    return *this;
}

void Sequence::OnRewind() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->fired = false;
        if (it->tween) it->tween->Rewind();
    }
}

void Sequence::Apply(float eased, float rawT, int loopIndex) {
    if (loopIndex != _lastLoop) {
        _lastLoop = loopIndex;
        OnRewind();
    }
    float time = eased * _duration;
    // At the very end every item is driven to its own end: start + length may round
    // a hair past the sequence's length, and an item left short would never complete.
    const bool atEnd = rawT >= 1.0f;
    // Items in insertion order, so two items at the same moment keep the order they were added.
    for (auto& item : _items) {
        if (item.callback) {
            if (!item.fired && (time >= item.start || atEnd)) {
                item.fired = true;
                item.callback();
            }
            continue;
        }
        Tween& t = *item.tween;
        if (!t.IsActive()) continue;
        // The frame loop kills a lone tween whose target is gone; an item of a
        // sequence is driven from here instead, so it must be stopped here too.
        if (const ObjectHandle* target = t.target(); target && !Object::Alive(*target)) {
            t.Kill(false);
            continue;
        }
        float local = time - item.start - t.delay();
        if (local < 0.0f) continue;
        float full = std::isinf(t.FullDuration()) ? t.duration() : t.FullDuration();
        if (atEnd) local = full;
        if (t.IsComplete() && local >= full) continue;
        t.Goto(std::min(local, full));
    }
}

}  // namespace engine
