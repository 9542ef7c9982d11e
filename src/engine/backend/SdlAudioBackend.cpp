/*
 * Plays clips as voices on SDL_mixer channels. Open starts the audio subsystem and the mixer and
 * returns a backend only when both work; the destructor takes them down in reverse. Play ties a
 * new voice id to a channel in two tables, _owner by channel and _channels by id, which must
 * change together. Stop, SetVolume and IsPlaying find their channel through ChannelOf.
 */
#include "engine/backend/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("Audio: no audio device (", SDL_GetError(), "); playing silently"));
        return nullptr;
    }
    // Opening a device that is not there makes some drivers print to the console.
    if (SDL_GetNumAudioDevices(0) == 0) {
        // Only 0 gives up here; SDL's -1, for a list it cannot provide, goes on to the attempt to
        // open.
        Log::Warning("Audio: no audio device; playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(Str("Audio: the mixer could not open the device (", Mix_GetError(), "); playing silently"));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    // The destructor undoes the setup above, while the constructor does none of it, so instances
    // must come from Open.
    return std::make_unique<SdlAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
    // Silence every channel first, so no chunk freed below is still being mixed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    if (clip.file().empty()) return nullptr;
    auto it = _chunks.find(clip.file());
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) Log::Warning(Str("Audio clip '", clip.name(), "' could not be decoded: ", Mix_GetError()));
    // Failures are stored too: an unreadable clip is tried and logged once, then stays silent.
    _chunks[clip.file()] = chunk;
    return chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _channels.find(voice);
    if (it == _channels.end()) return -1;
    int ch = it->second;
    // Both tables must agree, so an id whose channel has passed to another voice gets -1 and
    // cannot touch the new sound.
    return _owner[static_cast<std::size_t>(ch)] == voice ? ch : -1;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool /*oneShot*/,
                                           std::uint64_t /*source*/) {
    Mix_Chunk* chunk = Chunk(clip);
    // 0 means no voice: ids start at 1, and _owner uses 0 for a free channel.
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= CHANNELS) {
        if (!_warnedFull) Log::Warning("Audio: every mixing channel is busy; a sound was dropped");
        _warnedFull = true;
        return 0;
    }
    // Set after the start, when the channel is known; otherwise it would keep the volume of its
    // last voice. 0.5 gives 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    VoiceId id = _next++;
    // The channel's last voice may have ended since the last Update; its entry must go before the
    // id is overwritten.
    if (VoiceId old = _owner[static_cast<std::size_t>(ch)]) _channels.erase(old);
    _owner[static_cast<std::size_t>(ch)] = id;
    _channels[id] = ch;
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        _owner[static_cast<std::size_t>(ch)] = 0;
    }
    _channels.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::Update(float /*unscaledSeconds*/) {
    // Forget voices whose channel fell silent, so the map stays small.
    for (int ch = 0; ch < CHANNELS; ++ch) {
        VoiceId v = _owner[static_cast<std::size_t>(ch)];
        // Mix_Playing also counts paused channels, so voices halted by SetPaused are not
        // forgotten.
        if (v && !Mix_Playing(ch)) {
            _owner[static_cast<std::size_t>(ch)] = 0;
            _channels.erase(v);
        }
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
