#pragma once
// The application as the game sees it: quitting, pausing, the frame rate asked for.
//
// The hosts raise `paused` when the window is minimised or the app goes to the
// background (true) and when it comes back (false), and `quitting` once before
// the runtime shuts down, so records can be saved at both moments.
#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // Asks the running host to stop after this frame (Runtime::RequestQuit).
    static void Quit();

    static bool isPaused();
    static bool isFocused();

    // Frames per second the windowed host aims for; values below 1 mean the default, 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Listeners persist across runtimes: whoever adds one removes it.
    static Event<bool>& paused();
    static Event<bool>& focusChanged();
    static Event<>& quitting();

    // --- Host side.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
};

}  // namespace engine
