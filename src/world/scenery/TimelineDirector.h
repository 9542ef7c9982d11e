#pragma once
// Plays a cut scene's timeline: clips placed at times on one timeline (tweens,
// made fresh each time it plays, and calls that start animations or show
// objects), driven as one tween sequence. `stopped` is raised once per play,
// when the timeline has run to its end or is stopped early.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace pw {

class TimelineDirector : public engine::Component {
public:
    using MakeTween = std::function<engine::TweenPtr()>;

    // --- The timeline. Clips added while it plays count from the next play.
    // A tween made when the timeline plays, starting `at` seconds in.
    void AddTween(float at, MakeTween make);
    // A call `at` seconds in.
    void AddCall(float at, std::function<void()> fn);
    void ClearClips() { _clips.clear(); }
    std::size_t clipCount() const { return _clips.size(); }
    // The timeline lasts at least this long, so it can hold on its last picture.
    float minimumDuration = 0.0f;
    bool playOnAwake = false;

    // --- Playing. Play starts from the beginning (again, if it is playing).
    void Play();
    // Stops where it is; raises `stopped` when it was playing.
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds the current (or last) play lasts.
    float duration() const { return _duration; }

    engine::Event<> played;
    engine::Event<> stopped;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Clip {
        float at = 0.0f;
        MakeTween make;
        std::function<void()> call;
    };
    std::vector<Clip> _clips;
    engine::SequencePtr _sequence;
    bool _playing = false;
    float _duration = 0.0f;
};

}  // namespace pw
