#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct State {
    Event<bool> pause;
    Event<bool> focus;
    Event<> quit;
    bool paused = false;
    bool focused = true;
    bool quitSent = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Event<bool>& Application::pauseChanged() { return S().pause; }
Event<bool>& Application::focusChanged() { return S().focus; }
Event<>& Application::quitting() { return S().quit; }

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Current().RequestQuit();
}
bool Application::isPaused() { return S().paused; }
bool Application::isFocused() { return S().focused; }

void Application::NotifyPause(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    S().pause.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    S().focus.Raise(focused);
}

void Application::NotifyQuit() {
    if (S().quitSent) return;
    S().quitSent = true;
    S().quit.Raise();
}

}  // namespace engine
