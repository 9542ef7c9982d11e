#pragma once
// Buzzes through SDL: the rumble of the first game controller that offers one,
// else a haptic device's rumble. Devices plugged in later are found at the next
// request; with none, a request does nothing and says so once in the log.
#include <memory>

#include "engine/platform/Vibration.h"

namespace engine {

class SdlVibrationBackend : public VibrationBackend {
public:
    // Starts SDL's game controller and haptic parts; nullptr when neither starts.
    static std::unique_ptr<SdlVibrationBackend> Open();
    ~SdlVibrationBackend() override;
    SdlVibrationBackend(const SdlVibrationBackend&) = delete;
    SdlVibrationBackend& operator=(const SdlVibrationBackend&) = delete;

    bool Vibrate(int milliseconds) override;

    // Strength of a haptic device's rumble, 0..1.
    static constexpr float HAPTIC_STRENGTH = 0.75f;

private:
    SdlVibrationBackend(bool controllers, bool haptics) : _controllers(controllers), _haptics(haptics) {}
    bool OpenDevice();
    void CloseDevice();

    bool _controllers = false, _haptics = false;
    void* _controller = nullptr;  // SDL_GameController
    void* _haptic = nullptr;      // SDL_Haptic
    bool _reportedNone = false;
};

}  // namespace engine
