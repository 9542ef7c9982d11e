/*
 * Keeps pause, focus and frame-rate state in file-level variables that outlive a single runtime,
 * and turns host notifications into events. Pause and focus are stored before their event is
 * raised, so a listener that queries them sees the new value.
 */
#include "engine/input/Application.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
bool gPaused = false;
bool gFocused = true;
int gTargetFrameRate = 60;

struct Events {
    Event<bool> paused;
    Event<bool> focus;
    Event<> quitting;
};
// Built on first use, so a listener can be added even during static initialisation.
Events& AppEvents() {
    static Events e;
    return e;
}
}  // namespace

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Current().RequestQuit();
}

bool Application::isPaused() { return gPaused; }
bool Application::isFocused() { return gFocused; }
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps < 1 ? 60 : fps; }
Event<bool>& Application::paused() { return AppEvents().paused; }
Event<bool>& Application::focusChanged() { return AppEvents().focus; }
Event<>& Application::quitting() { return AppEvents().quitting; }

void Application::NotifyPause(bool paused) {
    // Listeners hear changes only: reporting the same state twice raises one event.
    if (paused == gPaused) return;
    gPaused = paused;
    AppEvents().paused.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    if (focused == gFocused) return;
    gFocused = focused;
    AppEvents().focus.Raise(focused);
}

void Application::NotifyQuit() { AppEvents().quitting.Raise(); }

}  // namespace engine
