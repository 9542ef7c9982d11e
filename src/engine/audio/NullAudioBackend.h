#pragma once
// The headless audio backend: plays nothing, keeps a timeline of what started,
// stopped and ended when (game time, Time::time()). A voice lasts its clip's
// length in real time, or until stopped when looping.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Entry {
        enum class Kind { Start, Stop, End };
        Kind kind = Kind::Start;
        double time = 0.0;     // game time of the frame it happened in
        std::string clip;      // the clip's resource name
        VoiceId voice = 0;
        std::uint64_t source = 0;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
    };

    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot, std::uint64_t source) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float unscaledSeconds) override;
    void SetPaused(bool paused) override { _paused = paused; }

    const std::vector<Entry>& timeline() const { return _timeline; }
    void ClearTimeline() { _timeline.clear(); }
    // Starts of `clip` so far.
    int StartCount(const std::string& clip) const;
    std::size_t playingCount() const { return _voices.size(); }

private:
    struct Voice {
        std::string clip;
        float length = 0.0f;
        float elapsed = 0.0f;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
        std::uint64_t source = 0;
    };
    void Record(Entry::Kind kind, VoiceId id, const Voice& v);

    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<Entry> _timeline;
    VoiceId _next = 1;
    bool _paused = false;
};

}  // namespace engine
