#pragma once
// The device's vibrator: short buzzes asked for by the game. Where the buzz comes
// from is the host's business (a game controller's rumble or a haptic device on a
// desktop); without one installed every request is a no-op. Whether the player
// wants buzzes at all is the game's to decide before it asks. Main thread.
#include <vector>

namespace engine {

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    // Buzzes for `milliseconds`; false when no device could buzz.
    virtual bool Vibrate(int milliseconds) = 0;
};

class Vibration {
public:
    // Asks the installed backend for a buzz of `milliseconds` (non-positive: none).
    // False when nothing buzzed (no backend, no device).
    static bool Vibrate(int milliseconds);
    // Installs `backend` (not owned; nullptr: none). The host installs its own.
    static void SetBackend(VibrationBackend* backend);
    static VibrationBackend* backend();
};

// A stand-in that writes down every request and buzzes nothing (headless runs, tests).
class RecordingVibration : public VibrationBackend {
public:
    bool Vibrate(int milliseconds) override {
        requests.push_back(milliseconds);
        return true;
    }
    std::vector<int> requests;
};

}  // namespace engine
