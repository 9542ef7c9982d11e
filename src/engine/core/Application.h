#pragma once
// The application's life as the platform reports it: pause (sent to the
// background, minimised), focus, and quitting. Hosts report; the game listens
// (the saved game record is stored on pause and on quit).
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // Raised with true when the application goes to the background, false on return.
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();
    // Raised once, before the last frame ends and the scenes are torn down.
    static Event<>& quitting();
    // The back key (Escape on a desktop, the back button on a phone). With no
    // listener a press quits, so a bare scene still closes on Escape.
    static Event<>& backPressed();
    // A key pressed on a desktop keyboard, by its name as the keyboard labels it
    // ("P", "1", "Space"); repeats are not reported.
    static Event<const std::string&>& keyPressed();

    // Asks the host to stop after this frame.
    static void Quit();
    static bool isPaused();
    static bool isFocused();

    // --- Called by hosts.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void NotifyBack();
    static void NotifyKey(const std::string& name);
    // A new run: not paused, focused, not yet quitting (each Runtime starts one).
    static void ResetRunState();

    // --- Termination signals (see platform/QuitSignals). The handler only records
    // the signal; the next frame asks the host to stop, and the quit is then
    // reported on the main thread like a closed window.
    // Async-signal-safe: a lock-free store and nothing else.
    static void RecordQuitSignal(int signal) noexcept;
    // The signal recorded since the last call, 0 when none; clears it.
    static int TakeQuitSignal();
};

}  // namespace engine
