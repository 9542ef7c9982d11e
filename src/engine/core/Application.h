#pragma once
// The application's life as the platform reports it: pause (sent to the
// background, minimised), focus, and quitting. Hosts report; the game listens
// (the saved game record is stored on pause and on quit).
#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // Raised with true when the application goes to the background, false on return.
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();
    // Raised once, before the last frame ends and the scenes are torn down.
    static Event<>& quitting();

    // Asks the host to stop after this frame.
    static void Quit();
    static bool isPaused();
    static bool isFocused();

    // --- Called by hosts.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
};

}  // namespace engine
