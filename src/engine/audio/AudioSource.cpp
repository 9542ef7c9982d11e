/*
 * Keeps the backend voice ids of one main clip and its overlapping one-shots, so that later
 * volume, mute and stop calls reach them. Voices that end by themselves are noticed only when
 * asked for: isPlaying queries the backend, and Prune drops finished one-shots before the list
 * grows or is counted.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    // Only the first enabling plays; enabling the source again later stays silent.
    if (playOnAwake && !_awakePlayed) {
        _awakePlayed = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    AudioSystem* sys = AudioSystem::Find();
    if (!sys) return;
    if (_main) sys->backend().Stop(_main);
    for (const Shot& s : _shots) sys->backend().Stop(s.voice);
    _main = 0;
    _shots.clear();
}

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (AudioSystem* sys = AudioSystem::Find()) {
        // Each shot keeps its own scale, so volume 0.5 with scale 0.5 sounds at 0.25.
        if (_main) sys->backend().SetVolume(_main, Effective(1.0f));
        for (const Shot& s : _shots) sys->backend().SetVolume(s.voice, Effective(s.scale));
    }
}

void AudioSource::SetMute(bool m) {
    _mute = m;
    // Sends the unchanged volume again, so that playing voices pick up the mute.
    SetVolume(_volume);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioBackend& b = AudioSystem::Get().backend();
    // Without this the old voice would play on with its id lost.
    if (_main) b.Stop(_main);
    _main = b.Play(*clip, Effective(1.0f), loop, false, gameObject().instanceId());
}

void AudioSource::Stop() {
    if (!_main) return;
    if (AudioSystem* sys = AudioSystem::Find()) sys->backend().Stop(_main);
    _main = 0;
}

bool AudioSource::isPlaying() const {
    if (!_main) return false;
    AudioSystem* sys = AudioSystem::Find();
    return sys && sys->backend().IsPlaying(_main);
}

void AudioSource::Prune() const {
    AudioSystem* sys = AudioSystem::Find();
    std::erase_if(_shots, [&](const Shot& s) { return !sys || !sys->backend().IsPlaying(s.voice); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!isActiveAndEnabled() || !shot) return;
    Prune();
    AudioBackend& b = AudioSystem::Get().backend();
    float scale = std::max(0.0f, volumeScale);
    AudioBackend::VoiceId v = b.Play(*shot, Effective(scale), false, true, gameObject().instanceId());
    if (v) _shots.push_back({v, scale});
}

int AudioSource::oneShotsPlaying() const {
    Prune();
    return static_cast<int>(_shots.size());
}

}  // namespace engine
