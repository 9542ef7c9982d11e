#pragma once
// Runs the routines and timed calls of a runtime. Owned by the Runtime; components
// reach it through StartRoutine / Invoke.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` (it runs at once to its first wait). owner may be nullptr for
    // routines of the runtime itself. Returns 0 when the routine finished at once.
    RoutineId Start(Component* owner, Routine routine);
    // Calls `fn` after `delay` seconds of game time (or real time).
    RoutineId Invoke(Component* owner, std::function<void()> fn, float delay, bool realtime = false);

    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t count() const;
    std::size_t CountOwnedBy(const Component* owner) const;

    // Frame phases, called by the runtime.
    void RunFramePhase();      // everything but end-of-frame waits
    void RunEndOfFramePhase();
    void Clear();

    // The wait that the currently resuming routine is about to suspend on.
    static void SetPendingWait(std::coroutine_handle<> leaf, RoutineWait wait);
    static void SetCurrentLeaf(std::coroutine_handle<> leaf);
    static void MarkFailed();

    struct Entry;

private:
    void Resume(Entry& e);
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _iterating = 0;
};

}  // namespace engine
