#pragma once
// The game's sound player: the background music, one-shot effects and looping
// effects, all through one audio source and addressed by name.
//
// Clips are loaded on first use and kept. Music obeys the settings record's Music
// flag (and follows its changes); effects obey its Sound flag, read at each play.
// A button click waits 0.07 s and is dropped when another effect starts within
// that time, so a press that also makes a sound plays one sound, not two.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "common/ISoundPlayer.h"

namespace pw {

class AudioController : public ISoundPlayer {
public:
    // Makes `audioName` the looping music; it plays only when the music setting is on.
    void PlayLoop(const std::string& audioName);
    // Plays an effect once at `volume` over whatever plays (the click is throttled).
    void PlayOneShot(const std::string& audioName, float volume) override;
    void PlayLoopSoundEffect(const std::string& audioName) override;
    // Removes one start of the looping effect; the pass now playing is not cut.
    void StopLoopSoundEffect(const std::string& audioName) override;
    // The clip is cached or can be loaded.
    bool CheckClipExist(const std::string& audioName);
    // Reacts to a change of the music setting.
    void OnSettingChangeCallback();

    engine::AudioSource* AudioSource();

    std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioClips;
    std::vector<std::string> SoundEffectLoop;
    float _timeWaitClickButton = 0.07f;
    bool isMusicPlaying() const { return _isPlaying; }
    bool haveOtherSoundPlay() const { return _haveOtherSoundPlay; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ClickRoutine();
    engine::Routine ResetOtherSoundRoutine();
    engine::Routine LoopRoutine(std::string audioName);
    void PlayClipOnce(const std::string& audioName, float volume);

    engine::AudioSource* _audioSource = nullptr;
    bool _isPlaying = false;
    bool _haveOtherSoundPlay = false;
    engine::RoutineId _corAfterOtherSoundPlay;
    engine::RoutineId _corPlayButtonClick;
    engine::Event<>::Handle _settingListener = 0;
    bool _listening = false;
    std::map<std::string, long> _liveLoops;  // loop routines running per name
};

}  // namespace pw
