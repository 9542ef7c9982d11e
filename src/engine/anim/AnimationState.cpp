/*
 * Plays animations on numbered tracks and poses a skeleton from them. Each track owns its current
 * entry, which in turn owns the queue behind it (_next) and the entry it is fading from
 * (_mixingFrom). Update moves time on, promotes queued entries and records notes; Drain then hands
 * the notes to listeners, after the tracks have reached a consistent state. Replaced entries wait
 * in _retired until a later Update, because notes refer to them by raw pointer. Apply changes no
 * playback state and poses whatever the last Update or track change left.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

// With an end of 2, a track time of 5 shows second 1 when looping and second 2 when not. The zero
// check also keeps fmod from dividing by zero.
float TrackEntry::animationTime() const {
    if (animationEnd <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, animationEnd);
    return std::min(trackTime, animationEnd);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

// Tracks are cleared first, since their entries point at animations inside the old data.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    _data = std::move(data);
}

std::string AnimationState::skeletonName() const {
    return _data ? _data->label() : std::string();
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < MAX_TRACKS) return true;
    Log::Warning(Str("Skeleton '", skeletonName(), "': no track ", track, " (0 to ", MAX_TRACKS - 1, ")"));
    return false;
}

const Animation* AnimationState::FindAnimation(const std::string& name) const {
    return _data ? _data->FindAnimation(name) : nullptr;
}

const Animation* AnimationState::Lookup(const std::string& name) const {
    const Animation* a = FindAnimation(name);
    if (!a) Log::Warning(Str("Skeleton '", skeletonName(), "': no animation '", name, "'"));
    return a;
}

// The pair is ordered: a fade from A to B says nothing about B to A. A stored 0 means a hard cut
// and still overrides defaultMix.
void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
    _mixes[{from, to}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(const std::string& from, const std::string& to) const {
    auto it = _mixes.find({from, to});
    return it == _mixes.end() ? defaultMix : it->second;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
    return _tracks[static_cast<std::size_t>(track)].get();
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->_animation = &animation;
    e->_owner = _data;
    e->_trackIndex = track;
    e->loop = loop;
    e->animationEnd = animation.duration;
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* animation = Lookup(name);
    if (!animation) return nullptr;
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(static_cast<std::size_t>(track) + 1);
    auto entry = NewEntry(track, *animation, loop);
    TrackEntry* result = entry.get();
    auto& slot = _tracks[static_cast<std::size_t>(track)];
    if (slot) {
        // The queue goes before the old entry moves, so an entry that is fading out carries no
        // followers with it.
        DropQueue(*slot);
        float mix = GetMix(slot->animationName(), name);
        Notify(Note::End, slot.get());
        if (mix > 0.0f) {
            entry->mixDuration = mix;
            // If the old entry is itself still fading, its own _mixingFrom comes along, so an
            // interrupted crossfade becomes a chain and the pose does not jump.
            entry->_mixingFrom = std::move(slot);
        } else {
            Retire(std::move(slot));
        }
    }
    slot = std::move(entry);
    Notify(Note::Start, result);
    // Listeners run here and may set other animations, which can resize _tracks and leave `slot`
    // dangling; do not use it after this call.
    Drain();
    return result;
}

// Gives the track time at which the entry's present pass ends. A current loop of 2 s at track time
// 5 gives ceil(2.5) x 2 = 6. An entry still in the queue has not started, so even a loop counts as
// one pass.
float AnimationState::EndOfCurrentPlay(const TrackEntry& entry, bool isCurrent) {
    float d = entry.animationEnd;
    if (d <= 0.0f) return 0.0f;
    if (!entry.loop || !isCurrent || entry.trackTime <= 0.0f) return d;
    return std::ceil(entry.trackTime / d) * d;
}

// On an empty track the entry becomes current at once, raises Start, and `delay` holds back its
// playing. Otherwise it joins the end of the queue, and `delay` shifts the hand-over: behind a 2 s
// animation, -0.5 starts it at track time 1.5, overlapping the end.
TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* animation = Lookup(name);
    if (!animation) return nullptr;
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(static_cast<std::size_t>(track) + 1);
    auto entry = NewEntry(track, *animation, loop);
    TrackEntry* result = entry.get();
    auto& slot = _tracks[static_cast<std::size_t>(track)];
    if (!slot) {
        entry->delay = std::max(0.0f, delay);
        slot = std::move(entry);
        Notify(Note::Start, result);
        Drain();
        return result;
    }
    TrackEntry* last = slot.get();
    bool isCurrent = true;
    while (last->_next) {
        last = last->_next.get();
        isCurrent = false;
    }
    entry->_startAt = EndOfCurrentPlay(*last, isCurrent) + delay;
    entry->mixDuration = GetMix(last->animationName(), name);
    last->_next = std::move(entry);
    return result;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    auto& slot = _tracks[static_cast<std::size_t>(track)];
    if (!slot) return;
    Notify(Note::End, slot.get());
    Retire(std::move(slot));
    slot.reset();
    Drain();
}

void AnimationState::ClearTracks() {
    // The size is read again on each pass, as a listener called from ClearTrack may add tracks.
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
    if (!entry) return;
    DropQueue(*entry);
    _retired.push_back(std::move(entry));
}

// Each queued entry owns the one after it, so moving the first takes the whole queue.
void AnimationState::DropQueue(TrackEntry& entry) {
    // Queued entries never started, so they end silently.
    if (entry._next) _retired.push_back(std::move(entry._next));
}

void AnimationState::Promote(int track) {
    auto& slot = _tracks[static_cast<std::size_t>(track)];
    // The follower is detached first; otherwise the old entry would still own it while being moved
    // into its _mixingFrom. The track must hold an entry with a follower, as the loop in
    // UpdateTrack makes sure.
    std::unique_ptr<TrackEntry> next = std::move(slot->_next);
    Notify(Note::End, slot.get());
    if (next->mixDuration > 0.0f) {
        next->_mixingFrom = std::move(slot);
    } else {
        _retired.push_back(std::move(slot));
    }
    slot = std::move(next);
    Notify(Note::Start, slot.get());
}

void AnimationState::Update(float dt) {
    // An Update called from inside a listener must not free entries that undelivered notes still
    // point at. A pointer returned by SetAnimation or AddAnimation can therefore dangle once its
    // entry is retired and a later Update runs.
    if (!_draining) _retired.clear();
    // A negative step is cut to 0, so tracks never run backwards.
    float d = std::max(0.0f, dt * timeScale);
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) UpdateTrack(i, d);
    Drain();
}

void AnimationState::UpdateMix(TrackEntry& entry, float dt) {
    TrackEntry* from = entry._mixingFrom.get();
    if (!from) return;
    // The entry fading out keeps moving, silently, until the fade is over.
    from->trackTime += dt * from->timeScale;
    UpdateMix(*from, dt);
    // The fade runs on the state's clock, unaffected by the entry's own timeScale. When it ends,
    // anything still fading further down the chain is retired along with it.
    entry.mixTime += dt;
    if (entry.mixTime >= entry.mixDuration) _retired.push_back(std::move(entry._mixingFrom));
}

void AnimationState::UpdateTrack(int track, float dt) {
    TrackEntry* current = _tracks[static_cast<std::size_t>(track)].get();
    if (!current) return;
    UpdateMix(*current, dt);
    float play = dt;
    if (current->delay > 0.0f) {
        current->delay -= dt;
        if (current->delay > 0.0f) return;
        // Only the time left after the delay is played: a delay of 0.1 and a step of 0.25 play
        // 0.15.
        play = -current->delay;
        current->delay = 0.0f;
    }
    Advance(*current, play);
    // A loop, since one long frame can pass through several short queued entries.
    while (current->_next && current->trackTime >= current->_next->_startAt) {
        // The time past the hand-over belongs to the next entry.
        float excess = current->trackTime - current->_next->_startAt;
        // The excess is in the old entry's track time; dividing by its timeScale turns it back
        // into seconds, which Advance scales for the new entry. At timeScale 2, an excess of 0.5
        // is 0.25 s.
        float seconds = current->timeScale > 0.0f ? excess / current->timeScale : 0.0f;
        Promote(track);
        current = _tracks[static_cast<std::size_t>(track)].get();
        Advance(*current, seconds);
    }
}

void AnimationState::Advance(TrackEntry& e, float seconds) {
    float step = seconds * e.timeScale;
    if (step <= 0.0f) return;
    float prev = e.trackTime;
    e.trackTime += step;
    float now = e.trackTime;
    float end = e.animationEnd;
    _eventScratch.clear();
    if (end <= 0.0f) {
        // An animation without length completes once, on its first step; the count stops it from
        // repeating every frame.
        if (e._completeCount == 0) {
            ++e._completeCount;
            Notify(Note::Complete, &e);
        }
        return;
    }
    if (e.loop) {
        // The step is cut into one event window per pass. With an end of 1, going from 0.8 to 2.3
        // collects 0.8 to 1, then 0 to 1, both with their end included, then 0 to 0.3.
        auto c0 = static_cast<long long>(std::floor(prev / end));
        auto c1 = static_cast<long long>(std::floor(now / end));
        // A frame spanning a great many loops fires the events of the last few only.
        for (long long c = std::max(c0, c1 - 64); c <= c1; ++c) {
            float base = static_cast<float>(c) * end;
            float from = std::max(prev - base, 0.0f);
            float to = std::min(now - base, end);
            if (to > from || (c < c1 && to == end)) e._animation->CollectEvents(from, to, c < c1, _eventScratch);
        }
        for (const auto* key : _eventScratch) Notify(Note::Event, &e, key);
        // However many passes a frame finishes, Complete is raised once, while the count grows by
        // the number of passes, capped at 1 << 20 a frame to keep the conversion to int in range.
        if (c1 > c0) {
            e._completeCount += static_cast<int>(std::min<long long>(c1 - c0, 1 << 20));
            Notify(Note::Complete, &e);
        }
        return;
    }
    // True only in the frame that crosses the end. Track time keeps growing afterwards, which lets
    // a follower with a positive delay reach its start, while both window edges stay at `end` and
    // collect nothing more.
    bool reachesEnd = prev < end && now >= end;
    e._animation->CollectEvents(std::min(prev, end), std::min(now, end), reachesEnd, _eventScratch);
    for (const auto* key : _eventScratch) Notify(Note::Event, &e, key);
    if (reachesEnd) {
        ++e._completeCount;
        Notify(Note::Complete, &e);
    }
}

void AnimationState::Notify(Note kind, TrackEntry* entry, const Animation::EventKey* key) {
    _notes.push_back({kind, entry, key});
}

void AnimationState::Drain() {
    // A nested call returns at once; the outer loop reads the size anew each time and delivers
    // what listeners added, in order.
    if (_draining) return;
    _draining = true;
    // Listeners may add notes (by setting animations); they are delivered in turn.
    for (std::size_t i = 0; i < _notes.size(); ++i) {
        // Copied, because a listener that adds notes can make the vector reallocate.
        Notification n = _notes[i];
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case Note::Start:
                e.onStart.Raise(e);
                onStart.Raise(e);
                break;
            case Note::Complete:
                e.onComplete.Raise(e);
                onComplete.Raise(e);
                break;
            case Note::End:
                e.onEnd.Raise(e);
                onEnd.Raise(e);
                break;
            case Note::Event:
                e.onEvent.Raise(e, *n.key);
                onEvent.Raise(e, *n.key);
                break;
        }
    }
    _notes.clear();
    _draining = false;
}

namespace {

struct BonePose {
    float x, y, rotation, scaleX, scaleY;
};

// Attachments are not captured, so one set by the fading entry stays unless the new entry sets its
// own.
void Capture(const Skeleton& s, std::vector<BonePose>& bones, std::vector<Color>& colors) {
    bones.clear();
    colors.clear();
    for (const Bone& b : s.bones()) bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    for (const SkeletonSlot& sl : s.slots()) colors.push_back(sl.color);
}

// Values go back by index, so this must be the skeleton they were captured from, with its bones
// and slots unchanged.
void Restore(Skeleton& s, const std::vector<BonePose>& bones, const std::vector<Color>& colors) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Bone& b = s.bones()[i];
        b.x = bones[i].x;
        b.y = bones[i].y;
        b.rotation = bones[i].rotation;
        b.scaleX = bones[i].scaleX;
        b.scaleY = bones[i].scaleY;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) s.slots()[i].color = colors[i];
}

}  // namespace

void AnimationState::ApplyEntry(const TrackEntry& e, Skeleton& skeleton) const {
    // An entry still waiting out its delay adds nothing to the pose.
    if (e.delay > 0.0f) return;
    if (!e._mixingFrom || e.mixDuration <= 0.0f) {
        e._animation->Apply(skeleton, e.animationTime(), e.alpha);
        return;
    }
    // Crossfade: pose the old entry and the new one over the same base, then blend
    // between the two, so bones only one of them keys still fade smoothly.
    std::vector<BonePose> base, from;
    std::vector<Color> baseColors, fromColors;
    Capture(skeleton, base, baseColors);
    // Recursion resolves a chain of interrupted fades, oldest first, into a single pose to fade
    // from.
    ApplyEntry(*e._mixingFrom, skeleton);
    Capture(skeleton, from, fromColors);
    Restore(skeleton, base, baseColors);
    e._animation->Apply(skeleton, e.animationTime(), e.alpha);
    // With mixTime 0.05 and mixDuration 0.2 the mix is 0.25, so a bone going from 350 to 10
    // degrees stands at 355.
    float mix = std::clamp(e.mixTime / e.mixDuration, 0.0f, 1.0f);
    for (std::size_t i = 0; i < from.size(); ++i) {
        Bone& b = skeleton.bones()[i];
        b.x = from[i].x + (b.x - from[i].x) * mix;
        b.y = from[i].y + (b.y - from[i].y) * mix;
        b.rotation = from[i].rotation + std::remainder(b.rotation - from[i].rotation, 360.0f) * mix;
        b.scaleX = from[i].scaleX + (b.scaleX - from[i].scaleX) * mix;
        b.scaleY = from[i].scaleY + (b.scaleY - from[i].scaleY) * mix;
    }
    for (std::size_t i = 0; i < fromColors.size(); ++i) {
        SkeletonSlot& s = skeleton.slots()[i];
        s.color = Color::Lerp(fromColors[i], s.color, mix);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Entries with alpha below 1 blend with what the bones hold, so without this reset the last
    // frame's pose would leak into this one. Tracks then apply in rising order, and a higher one
    // at full alpha overrides the values it keys.
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : _tracks) {
        if (entry) ApplyEntry(*entry, skeleton);
    }
}

}  // namespace engine
