/*
 * Builds a fresh tween sequence from the stored clips on each Play and reports its end through
 * `stopped`. The _playing flag is what keeps that to one event per play: completion and Stop both
 * clear it before raising, and Stop does nothing once it is clear.
 */
#include "world/scenery/TimelineDirector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace pw {

void TimelineDirector::AddTween(float at, MakeTween make) {
    if (!make) return;
    // A negative time is moved to the start: -1 becomes 0.
    _clips.push_back({std::max(0.0f, at), std::move(make), nullptr});
}

void TimelineDirector::AddCall(float at, std::function<void()> fn) {
    if (!fn) return;
    _clips.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
}

void TimelineDirector::Start() {
    if (playOnAwake) Play();
}

void TimelineDirector::Play() {
    if (_sequence) {
        // A fresh play replaces the old one without reporting it stopped.
        _sequence->Kill();
        _sequence.reset();
    }
    if (!isActiveAndEnabled()) {
        engine::Log::Warning(engine::Str("Timeline on '", gameObject().name(), "': cannot play while inactive"));
        return;
    }
    engine::SequencePtr seq = engine::Sequence::Create();
    seq->SetTarget(&gameObject());
    for (const Clip& clip : _clips) {
        if (clip.make) {
            // A maker may return null, which adds nothing.
            if (engine::TweenPtr tween = clip.make()) seq->Insert(clip.at, tween);
        } else {
            seq->InsertCallback(clip.at, clip.call);
        }
    }
    // An empty call holds the timeline open: clips ending at 2 with a minimum of 5 last 5 seconds.
    if (minimumDuration > 0.0f) seq->InsertCallback(minimumDuration, [] {});
    engine::Ref<TimelineDirector> self(this);
    engine::Sequence* mine = seq.get();
    seq->OnComplete([self, mine] {
        TimelineDirector* director = self.Get();
        // `mine` is only compared, never followed, so a replaced sequence cannot end the newer
        // play.
        if (!director || director->_sequence.get() != mine) return;
        director->_playing = false;
        director->stopped.Raise();
    });
    _sequence = seq;
    _duration = seq->duration();
    _playing = true;
    played.Raise();
}

void TimelineDirector::Stop() {
    if (!_playing) return;
    _playing = false;
    if (_sequence) _sequence->Kill();
    stopped.Raise();
}

void TimelineDirector::OnDisable() { Stop(); }

void TimelineDirector::OnDestroy() {
    // Kills the sequence without raising `stopped`.
    if (_sequence) _sequence->Kill();
    _playing = false;
}

}  // namespace pw
