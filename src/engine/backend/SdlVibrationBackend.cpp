/*
 * Every request to buzz goes through OpenDevice, which keeps the device already held or searches
 * for one, and then plays on whichever handle is set. At most one of the controller and haptic
 * handles is set at a time, and it stays open between requests. The two flags passed on by Open
 * record which SDL subsystems started, so only those are searched and later shut down.
 */
#include "engine/backend/SdlVibrationBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlVibrationBackend> SdlVibrationBackend::Open() {
    // Both are tried even when the first fails, since either one alone is enough to go on.
    const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const bool haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!controllers && !haptics) {
        Log::Info(Str("Vibration: SDL has no controller or haptic support here: ", SDL_GetError()));
        return nullptr;
    }
    return std::unique_ptr<SdlVibrationBackend>(new SdlVibrationBackend(controllers, haptics));
}

SdlVibrationBackend::~SdlVibrationBackend() {
    // The handle is closed while its subsystem still runs, so this comes before the
    // SDL_QuitSubSystem calls.
    CloseDevice();
    if (_haptics) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVibrationBackend::CloseDevice() {
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_haptic) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
    // Null handles make a second call harmless and let OpenDevice search again.
    _controller = nullptr;
    _haptic = nullptr;
}

bool SdlVibrationBackend::OpenDevice() {
    // A device unplugged since the last buzz is let go, and another one looked for.
    if (_controller && !SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(_controller))) CloseDevice();
    if (_controller || _haptic) return true;
    if (_controllers) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (!pad) continue;
            if (SDL_GameControllerHasRumble(pad)) {
                _controller = pad;
                Log::Info(Str("Vibration: rumble of the controller \"", SDL_GameControllerName(pad), "\""));
                return true;
            }
            SDL_GameControllerClose(pad);
        }
    }
    if (_haptics) {
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (!haptic) continue;
            // SDL plays a simple rumble only on a device whose rumble was initialised, so one that
            // fails here is closed and the next tried.
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                _haptic = haptic;
                Log::Info(Str("Vibration: haptic device \"", SDL_HapticName(i), "\""));
                return true;
            }
            SDL_HapticClose(haptic);
        }
    }
    return false;
}

bool SdlVibrationBackend::Vibrate(int milliseconds) {
    if (!OpenDevice()) {
        if (!_reportedNone) Log::Info("Vibration: no device that can buzz; requests do nothing");
        _reportedNone = true;
        return false;
    }
    const auto ms = static_cast<Uint32>(milliseconds);
    // Both motors run at full strength, the top of SDL's 16-bit range.
    if (_controller) return SDL_GameControllerRumble(static_cast<SDL_GameController*>(_controller), 0xFFFF, 0xFFFF, ms) == 0;
    return SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), HAPTIC_STRENGTH, ms) == 0;
}

}  // namespace engine
