#pragma once
// The device's vibrator as the player allows it: a buzz only while the settings
// record's Vibration is on. Everything in the game that buzzes goes through here.
namespace pw {

class Vibrator {
public:
    // Buzzes for `milliseconds` when vibration is on; false when it is off or no
    // device buzzed.
    static bool Vibrate(int milliseconds);
};

}  // namespace pw
