#pragma once
// Plays clips on its object: one main clip (Play/Stop, looping or not) and any
// number of one-shots over it. Disabling or destroying the source silences it.
//
// Stop() stops the main clip only; one-shots play out, so stopping the music never
// cuts an effect. isPlaying is about the main clip.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1, applies to what is playing
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts `clip` from its beginning (restarting it if it plays). No clip: nothing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `clip` once at volume * volumeScale, over whatever plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // One-shots still sounding.
    int oneShotsPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Effective(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void Prune() const;

    float _volume = 1.0f;
    bool _mute = false;
    bool _awakePlayed = false;
    AudioBackend::VoiceId _main = 0;
    struct Shot {
        AudioBackend::VoiceId voice;
        float scale;
    };
    mutable std::vector<Shot> _shots;
};

}  // namespace engine
