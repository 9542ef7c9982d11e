#pragma once
// SIGINT and SIGTERM end the game the way closing its window does: the handler
// only records the signal (engine::Application::RecordQuitSignal); the next frame
// asks the host to stop, and the host reports the quit on the main thread, where
// the game saves what it must. A second signal before the first was handled (a
// frame that never ends) falls back to the default action, so the process still
// goes.
//
// Hosts hold a QuitSignals while their frame loop runs; the previous handlers come
// back when it ends.
#include <csignal>

namespace engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction _previousInt {};
    struct sigaction _previousTerm {};
};

}  // namespace engine
