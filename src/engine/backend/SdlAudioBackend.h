#pragma once
// Sounds through SDL_mixer: every clip is decoded once into a chunk and played on
// one of 32 mixing channels; a voice is a channel for as long as it plays its clip.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // nullptr (logged) when no audio device can be opened; the caller keeps the null backend.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot, std::uint64_t source) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float unscaledSeconds) override;
    void SetPaused(bool paused) override;

    SdlAudioBackend() = default;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    static constexpr int CHANNELS = 32;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by file; nullptr = unreadable
    std::vector<VoiceId> _owner = std::vector<VoiceId>(CHANNELS, 0);
    std::unordered_map<VoiceId, int> _channels;
    VoiceId _next = 1;
    bool _warnedFull = false;
};

}  // namespace engine
