#include "engine/platform/QuitSignals.h"

#include <atomic>

#include "engine/core/Application.h"

namespace engine {
namespace {

// Set by the handler when a signal is waiting for the main thread.
std::atomic<bool> gPending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal) {
    if (gPending.exchange(true)) {
        // The first one was never picked up: do what the signal does by default.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    Application::RecordQuitSignal(signal);
}

void Install(int signal, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, previous);
}

}  // namespace

QuitSignals::QuitSignals() {
    gPending = false;
    Install(SIGINT, &_previousInt);
    Install(SIGTERM, &_previousTerm);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
}

}  // namespace engine
