#include "level/AudioController.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "level/DataResources.h"

namespace pw {
namespace {
bool MusicOn() { return DataManager::Instance().SettingData().Music(); }
bool SoundOn() { return DataManager::Instance().SettingData().Sound(); }
}  // namespace

engine::AudioSource* AudioController::AudioSource() {
    if (!_audioSource) {
        _audioSource = gameObject().GetComponent<engine::AudioSource>();
        if (!_audioSource) _audioSource = gameObject().AddComponent<engine::AudioSource>();
    }
    return _audioSource;
}

void AudioController::Start() {
    ISoundPlayer::Start();
    _settingListener = DataManager::Instance().OnSettingChangeCallback.Add([this] { OnSettingChangeCallback(); });
    _listening = true;
}

void AudioController::OnDestroy() {
    if (_listening) DataManager::Instance().OnSettingChangeCallback.Remove(_settingListener);
    _listening = false;
    ISoundPlayer::OnDestroy();
}

bool AudioController::CheckClipExist(const std::string& audioName) {
    if (AudioClips.count(audioName)) return true;
    auto clip = engine::AudioClip::Load(audioName);
    if (!clip) return false;
    AudioClips[audioName] = clip;
    return true;
}

void AudioController::PlayLoop(const std::string& audioName) {
    if (!CheckClipExist(audioName)) return;
    engine::AudioSource* source = AudioSource();
    source->clip = AudioClips[audioName];
    source->loop = true;
    if (MusicOn()) {
        _isPlaying = true;
        source->Play();
    }
}

void AudioController::OnSettingChangeCallback() {
    engine::AudioSource* source = AudioSource();
    if (!source->clip) return;
    bool music = MusicOn();
    if (_isPlaying) {
        if (!music) source->Stop();
        _isPlaying = music;
        return;
    }
    if (music) source->Play();
    _isPlaying = music;
}

void AudioController::PlayClipOnce(const std::string& audioName, float volume) {
    AudioSource()->PlayOneShot(AudioClips[audioName], volume);
}

void AudioController::PlayOneShot(const std::string& audioName, float volume) {
    if (!CheckClipExist(audioName) || !SoundOn()) return;
    if (audioName == DATA_RESOURCES::AUDIO::CLICK) {
        if (_haveOtherSoundPlay) return;
        StopRoutine(_corPlayButtonClick);
        _corPlayButtonClick = StartRoutine(ClickRoutine());
        return;
    }
    _haveOtherSoundPlay = true;
    PlayClipOnce(audioName, volume);
    StopRoutine(_corAfterOtherSoundPlay);
    _corAfterOtherSoundPlay = StartRoutine(ResetOtherSoundRoutine());
}

engine::Routine AudioController::ClickRoutine() {
    _haveOtherSoundPlay = false;
    co_await engine::WaitForSeconds(_timeWaitClickButton);
    if (!_haveOtherSoundPlay) PlayClipOnce(DATA_RESOURCES::AUDIO::CLICK, 1.0f);
}

engine::Routine AudioController::ResetOtherSoundRoutine() {
    co_await engine::WaitForSeconds(_timeWaitClickButton);
    _haveOtherSoundPlay = false;
}

void AudioController::PlayLoopSoundEffect(const std::string& audioName) {
    if (!CheckClipExist(audioName) || !SoundOn()) return;
    SoundEffectLoop.push_back(audioName);
    StartRoutine(LoopRoutine(audioName));
}

void AudioController::StopLoopSoundEffect(const std::string& audioName) {
    auto it = std::find(SoundEffectLoop.begin(), SoundEffectLoop.end(), audioName);
    if (it != SoundEffectLoop.end()) SoundEffectLoop.erase(it);
}

engine::Routine AudioController::LoopRoutine(std::string audioName) {
    // One pass after another, end to end, for as long as the name stays listed.
    // Each listing keeps one loop alive: with a name started twice and stopped once,
    // one of its two loops ends at its next check and the other goes on.
    // The count goes down however the routine ends: a routine stopped with its
    // object (switched off, destroyed) must not hold a place a later start needs.
    // The routine may outlive its controller by a moment, so it reaches it weakly.
    struct LiveLoop {
        engine::Ref<AudioController> owner;
        std::string name;
        LiveLoop(AudioController* c, std::string n) : owner(c), name(std::move(n)) { ++c->_liveLoops[name]; }
        ~LiveLoop() {
            if (AudioController* c = owner.Get()) --c->_liveLoops[name];
        }
        LiveLoop(const LiveLoop&) = delete;
        LiveLoop& operator=(const LiveLoop&) = delete;
    } live(this, audioName);
    for (;;) {
        auto listed = std::count(SoundEffectLoop.begin(), SoundEffectLoop.end(), audioName);
        if (listed < _liveLoops[audioName]) co_return;
        PlayClipOnce(audioName, 1.0f);
        float length = AudioClips[audioName]->length();
        // A clip of no length would spin; one frame is the shortest pass.
        if (length > 0.0f) {
            co_await engine::WaitForSeconds(length);
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace pw
