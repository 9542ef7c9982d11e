#pragma once
// What plays sounds: SDL_mixer on a real device, or the null backend that only
// keeps a timeline. A voice is one playing instance of a clip.
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = std::uint64_t;  // 0: none

    virtual ~AudioBackend() = default;
    // Starts `clip`; returns 0 when it cannot play. `source` identifies the
    // AudioSource (its instance id) for the record.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot, std::uint64_t source) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice has ended or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame with the real seconds that passed.
    virtual void Update(float unscaledSeconds) = 0;
    // Pauses or resumes every voice (the application went to the background).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
