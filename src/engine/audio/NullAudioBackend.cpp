/*
 * Simulates playback by counting elapsed time per voice and logging each start, stop and natural
 * end. Play adds a voice, Update ages it, and Stop or reaching the clip's length removes it, so
 * being in the map is what "playing" means. While paused, no voice ages.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void NullAudioBackend::Record(Entry::Kind kind, VoiceId id, const Voice& v) {
    Entry e;
    e.kind = kind;
    e.time = Runtime::Exists() ? Time::time() : 0.0;
    e.clip = v.clip;
    e.voice = id;
    e.source = v.source;
    e.loop = v.loop;
    e.oneShot = v.oneShot;
    e.volume = v.volume;
    _timeline.push_back(std::move(e));
}

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot,
                                             std::uint64_t source) {
    VoiceId id = _next++;
    Voice v{clip.name(), clip.length(), 0.0f, loop, oneShot, volume, source};
    Record(Entry::Kind::Start, id, v);
    if (!loop && v.length <= 0.0f) {  // nothing to hear: over at once
        Record(Entry::Kind::End, id, v);
        // The caller gets a valid id although IsPlaying is already false for it.
        return id;
    }
    _voices.emplace(id, std::move(v));
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    Record(Entry::Kind::Stop, voice, it->second);
    _voices.erase(it);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return _voices.count(voice) > 0; }

void NullAudioBackend::Update(float dt) {
    if (_paused) return;
    std::vector<VoiceId> ended;
    for (auto& [id, v] : _voices) {
        v.elapsed += dt;
        if (v.loop) {
            // Wraps the position: a 2 second loop at 2.5 goes on from 0.5. A zero length is
            // skipped, as fmod by 0 gives NaN.
            if (v.length > 0.0f) v.elapsed = std::fmod(v.elapsed, v.length);
        } else if (v.elapsed >= v.length - 1e-6f) {
            // Collected first, since erasing the current element would break the loop over the
            // map.
            ended.push_back(id);
        }
    }
    std::sort(ended.begin(), ended.end());  // a stable record, whatever the map's order
    for (VoiceId id : ended) {
        // Recorded before the erase, while the voice's data still exists.
        Record(Entry::Kind::End, id, _voices[id]);
        _voices.erase(id);
    }
}

int NullAudioBackend::StartCount(const std::string& clip) const {
    int n = 0;
    for (const auto& e : _timeline) n += e.kind == Entry::Kind::Start && e.clip == clip ? 1 : 0;
    return n;
}

}  // namespace engine
