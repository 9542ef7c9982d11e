/*
 * Holds the pause, focus and quit state of a run and passes the host's reports on to listeners.
 * Repeated reports of the same state are dropped, so listeners hear only changes. The quit signal
 * is kept apart from that state, in an atomic a signal handler can write.
 */
#include "engine/core/Application.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Written from a signal handler: constant-initialised and lock-free, so the
// handler touches nothing else.
std::atomic<int> gQuitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct State {
    Event<bool> pause;
    Event<bool> focus;
    Event<> quit;
    Event<> back;
    Event<const std::string&> key;
    bool paused = false;
    bool focused = true;
    bool quitSent = false;
};
// A function-local static, so the events exist at first use, even during another file's static
// initialisation.
State& S() {
    static State s;
    return s;
}
}  // namespace

Event<bool>& Application::pauseChanged() { return S().pause; }
Event<bool>& Application::focusChanged() { return S().focus; }
Event<>& Application::quitting() { return S().quit; }
Event<>& Application::backPressed() { return S().back; }
Event<const std::string&>& Application::keyPressed() { return S().key; }

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Current().RequestQuit();
}
bool Application::isPaused() { return S().paused; }
bool Application::isFocused() { return S().focused; }

void Application::NotifyPause(bool paused) {
    if (S().paused == paused) return;
    // Stored before raising, so a listener that asks isPaused gets the new value.
    S().paused = paused;
    S().pause.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    S().focus.Raise(focused);
}

// Sets the flags without raising events; listeners stay added from one run to the next.
void Application::ResetRunState() {
    S().paused = false;
    S().focused = true;
    S().quitSent = false;
}

void Application::RecordQuitSignal(int signal) noexcept { gQuitSignal.store(signal, std::memory_order_relaxed); }

// The exchange reads and clears in one step, so a signal arriving between the two cannot be lost.
int Application::TakeQuitSignal() { return gQuitSignal.exchange(0, std::memory_order_relaxed); }

void Application::NotifyBack() {
    if (!S().back.HasListeners()) {
        Quit();
        return;
    }
    S().back.Raise();
}

void Application::NotifyKey(const std::string& name) { S().key.Raise(name); }

void Application::NotifyQuit() {
    if (S().quitSent) return;
    S().quitSent = true;
    S().quit.Raise();
}

}  // namespace engine
