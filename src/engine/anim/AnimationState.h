#pragma once
// Plays a skeleton's animations on numbered tracks.
//
// Each track has one current entry and a queue behind it. A looping entry wraps; a
// non-looping one holds its last frame once it reaches animationEnd, and stays
// current until it is replaced or cleared. Higher tracks are applied after lower
// ones, so where they key a bone or slot they overlay it (track 1 carries an
// overlay layer over the main animation on track 0).
//
// Callbacks (on the entry and on the state) run after the state has finished its
// own bookkeeping, so a listener may set, add or clear animations freely. An entry
// stays valid until its end callback has run and the next Update begins.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    const Animation& animation() const { return *_animation; }
    const std::string& animationName() const { return _animation->name; }
    int trackIndex() const { return _trackIndex; }

    bool loop = false;
    float timeScale = 1.0f;  // 2 plays twice as fast
    float alpha = 1.0f;      // how strongly this entry overrides the tracks below
    // Seconds of track time played (unwrapped; scaled by timeScale).
    float trackTime = 0.0f;
    // Where the animation ends or wraps; the animation's duration unless changed.
    float animationEnd = 0.0f;
    // Seconds still to wait before this entry plays, once current.
    float delay = 0.0f;
    // Crossfade from the entry this one replaced (0: none), and how far it has gone.
    float mixDuration = 0.0f;
    float mixTime = 0.0f;

    // Seconds into the animation that are shown now.
    float animationTime() const;
    // True once the animation has reached its end at least once.
    bool complete() const { return _completeCount > 0; }
    // The entry queued after this one, or nullptr.
    TrackEntry* next() const { return _next.get(); }
    // The entry this one is crossfading from, or nullptr.
    TrackEntry* mixingFrom() const { return _mixingFrom.get(); }

    Event<TrackEntry&> onStart;     // became the track's current entry
    Event<TrackEntry&> onComplete;  // reached animationEnd (each loop, for a looping one)
    Event<TrackEntry&> onEnd;       // replaced or cleared; it plays no more
    Event<TrackEntry&, const Animation::EventKey&> onEvent;

private:
    friend class AnimationState;
    const Animation* _animation = nullptr;
    int _trackIndex = 0;
    int _completeCount = 0;
    float _startAt = 0.0f;  // while queued: the previous entry's track time at which this starts
    std::unique_ptr<TrackEntry> _next;
    std::unique_ptr<TrackEntry> _mixingFrom;
    std::shared_ptr<const SkeletonData> _owner;  // keeps _animation alive after SetData
};

class AnimationState {
public:
    static constexpr int MAX_TRACKS = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    // Replaces the skeleton the names refer to; every track is cleared first.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // --- Playing.
    // Starts `name` on the track now, ending the current entry and dropping the
    // queue. nullptr (and no change) for an unknown animation or track.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` to start `delay` seconds after the last entry of the track ends
    // (0: at its end; negative: that much earlier). A looping entry ends at the end
    // of the loop it is in. On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Ends the current entry and drops the queue; the bones it keyed return to
    // what the lower tracks (or the setup pose) give them.
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    const Animation* FindAnimation(const std::string& name) const;

    // --- Crossfades (none unless set).
    float defaultMix = 0.0f;
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float GetMix(const std::string& from, const std::string& to) const;

    // --- Frames.
    // Advances every track by dt seconds of game time (scaled by timeScale), moves
    // queues on and runs callbacks.
    void Update(float dt);
    // Poses the skeleton: bones start from the setup pose, then every track is
    // applied from 0 up. Slots are not reset, so attachments set in code stay until
    // an animation keys that slot.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1.0f;

    // Raised for every entry, after the entry's own callbacks.
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&, const Animation::EventKey&> onEvent;

private:
    enum class Note { Start, Complete, End, Event };
    struct Notification {
        Note kind;
        TrackEntry* entry;
        const Animation::EventKey* key;
    };

    std::unique_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop);
    static float EndOfCurrentPlay(const TrackEntry& entry, bool isCurrent);
    void Advance(TrackEntry& entry, float seconds);
    void UpdateMix(TrackEntry& entry, float dt);
    void UpdateTrack(int track, float dt);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void DropQueue(TrackEntry& entry);
    void Promote(int track);
    void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton) const;
    void Notify(Note kind, TrackEntry* entry, const Animation::EventKey* key = nullptr);
    void Drain();
    bool ValidTrack(int track) const;
    const Animation* Lookup(const std::string& name) const;  // logs when absent
    std::string skeletonName() const;

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _retired;  // freed at the next Update
    std::vector<Notification> _notes;
    bool _draining = false;
    std::map<std::pair<std::string, std::string>, float> _mixes;
    std::vector<const Animation::EventKey*> _eventScratch;
};

}  // namespace engine
