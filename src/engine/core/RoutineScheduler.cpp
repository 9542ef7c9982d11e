/*
 * Keeps a list of suspended coroutines and timed calls and resumes those whose wait has ended, in
 * two passes per frame. Resume publishes the entry in tCurrent, and the awaiters called from
 * inside the coroutine write their next wait and leaf back through it. Stopping just marks an
 * entry; Compact frees marked entries once no pass is walking the list, which _iterating counts.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
    RoutineId id;
    bool hasOwner = false;
    ObjectHandle owner;
    // Compared by address and not dereferenced here, so it may outlive the component.
    const Component* ownerPtr = nullptr;
    Routine::Handle top;
    // Innermost suspended coroutine, which is the one to resume; top stays the outermost and owns
    // the chain.
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    std::uint64_t waitFrame = 0;
    double target = 0.0;  // time at which a Seconds / RealSeconds wait ends
    std::function<void()> invoke;  // timed call instead of a coroutine
    // Keeps Compact from freeing a frame that is still on the call stack.
    bool running = false;  // being resumed right now
    bool finished = false;
    bool stopRequested = false;
    bool failed = false;

    ~Entry() {
        // Destroying the outer frame also destroys the Routine objects living in it, and so the
        // nested frames.
        if (top) top.destroy();
    }
};

namespace {
thread_local RoutineScheduler::Entry* tCurrent = nullptr;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::SetPendingWait(std::coroutine_handle<> leaf, RoutineWait wait) {
    Entry* e = tCurrent;
    // Outside a Resume there is no entry to attach the wait to, so the request is dropped.
    if (!e) return;
    e->leaf = leaf;
    e->waitFrame = Time::frameCount();
    // The end time is fixed when the wait begins: a 0.5 s wait set at time 2.0 ends in the first
    // later frame whose time reaches 2.5.
    if (wait.kind == RoutineWait::Kind::Seconds) e->target = Time::time() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) e->target = Time::unscaledTime() + wait.seconds;
    e->wait = std::move(wait);
}

void RoutineScheduler::SetCurrentLeaf(std::coroutine_handle<> leaf) {
    if (tCurrent) tCurrent->leaf = leaf;
}

void RoutineScheduler::MarkFailed() {
    if (tCurrent) tCurrent->failed = true;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = RoutineId{_nextId++};
    if (owner) {
        e->hasOwner = true;
        e->owner = owner->handle();
        e->ownerPtr = owner;
    }
    e->top = routine.release();
    e->leaf = e->top;
    // The entry lives on the heap, so this reference survives growth of _entries while the routine
    // starts others.
    Entry& ref = *e;
    _entries.push_back(std::move(e));
    // Holds off Compact in nested Start or Stop calls, which could otherwise free entries under an
    // outer loop.
    ++_iterating;
    Resume(ref);
    --_iterating;
    RoutineId id = ref.finished ? RoutineId{} : ref.id;
    if (_iterating == 0) Compact();
    return id;
}

RoutineId RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float delay, bool realtime) {
    auto e = std::make_unique<Entry>();
    e->id = RoutineId{_nextId++};
    if (owner) {
        e->hasOwner = true;
        e->owner = owner->handle();
        e->ownerPtr = owner;
    }
    e->invoke = std::move(fn);
    e->wait.kind = realtime ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::Seconds;
    // Even a zero delay waits for a later frame, because Ready refuses waits begun in the current
    // one.
    e->waitFrame = Time::frameCount();
    e->target = (realtime ? Time::unscaledTime() : Time::time()) + delay;
    RoutineId id = e->id;
    _entries.push_back(std::move(e));
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    // Resumes nest when a routine starts another one, so the outer entry is restored afterwards.
    Entry* previous = tCurrent;
    tCurrent = &e;
    e.running = true;
    if (e.invoke) {
        // Moved out first, so the callable stays alive in this local while it runs.
        auto fn = std::move(e.invoke);
        e.invoke = nullptr;
        fn();
        e.finished = true;
    } else {
        e.leaf.resume();
        // The top handle decides completion: a nested routine ending leaves top unfinished.
        if (e.top.done() || e.failed) e.finished = true;
    }
    e.running = false;
    tCurrent = previous;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    // An end-of-frame wait may complete in the very frame it began, hence <= here and the stricter
    // test below for the other kinds.
    if (endOfFrame) return e.wait.kind == K::EndOfFrame && e.waitFrame <= Time::frameCount();
    if (e.wait.kind == K::EndOfFrame) return false;
    if (e.waitFrame >= Time::frameCount()) return false;  // never in the frame the wait began
    switch (e.wait.kind) {
        case K::Frame: return true;
        case K::Seconds: return Time::time() >= e.target;
        case K::RealSeconds: return Time::unscaledTime() >= e.target;
        // An empty predicate counts as fulfilled, as does a null operation below.
        case K::Until: return !e.wait.predicate || e.wait.predicate();
        case K::Async: return !e.wait.operation || e.wait.operation->isDone();
        case K::EndOfFrame: break;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    ++_iterating;
    // Entries added while this runs are looked at too; their waits began this
    // frame, so Ready() keeps them for the next one.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.finished || e.stopRequested) continue;
        // The handle detects an owner destroyed without StopAll; the entry is marked here and
        // freed by Compact.
        if (e.hasOwner && !Object::Alive(e.owner)) {
            e.stopRequested = true;
            continue;
        }
        if (Ready(e, false)) {
            // The wait ends at its frame; an end-of-frame wait set meanwhile must not
            // think it began in an earlier frame.
            Resume(e);
        }
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++_iterating;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.finished || e.stopRequested) continue;
        if (Ready(e, true)) {
            // A routine that waits for the end of frame again goes to the next frame's end.
            Resume(e);
            // A wait set in frame 7's pass is moved to frame 8, whose own pass then accepts it.
            if (!e.finished && e.wait.kind == RoutineWait::Kind::EndOfFrame) e.waitFrame = Time::frameCount() + 1;
        }
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    // Marks without erasing, since the caller may be the routine itself or another one inside a
    // pass.
    for (auto& e : _entries) {
        if (e->id == id) e->stopRequested = true;
    }
    if (_iterating == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : _entries) {
        if (e->hasOwner && e->ownerPtr == owner) e->stopRequested = true;
    }
    if (_iterating == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return e->id == id && !e->finished && !e->stopRequested; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

std::size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const auto& e) {
        return e->hasOwner && e->ownerPtr == owner && !e->finished && !e->stopRequested;
    }));
}

void RoutineScheduler::Compact() {
    // A routine stopped from inside itself is freed once its resume has returned.
    std::vector<std::unique_ptr<Entry>> dead;
    // Stable, so the surviving entries keep resuming in the order they were started.
    auto keep = std::stable_partition(_entries.begin(), _entries.end(), [](const auto& e) {
        return e->running || !(e->finished || e->stopRequested);
    });
    for (auto it = keep; it != _entries.end(); ++it) dead.push_back(std::move(*it));
    _entries.erase(keep, _entries.end());
    dead.clear();  // frames destroyed after the list is consistent again
}

void RoutineScheduler::Clear() {
    for (auto& e : _entries) e->stopRequested = true;
    // During a pass the marks are enough; the Compact at its end frees the entries.
    if (_iterating == 0) {
        // The list is emptied before frames are destroyed, so destructors that call back into the
        // scheduler do not meet half-freed entries.
        auto all = std::move(_entries);
        _entries.clear();
        all.clear();
    }
}

}  // namespace engine
