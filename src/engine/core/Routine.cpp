/*
 * Passes control between nested coroutines and turns wait requests into data for the scheduler.
 * Awaiting a Routine stores the parent as the child's continuation and enters the child; when the
 * child ends, its final suspend hands control back to the parent. Both switches update the
 * scheduler's leaf, the handle it resumes next. A plain wait records a RoutineWait and leaves the
 * whole chain suspended.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto next = h.promise().continuation;
    if (next) {
        RoutineScheduler::SetCurrentLeaf(next);
        return next;
    }
    // A top routine has no continuation, so control returns to whoever called resume().
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Failures are logged and absorbed: the routine ends, the game goes on.
    failed = true;
    // Marks the whole entry: after a nested failure the parent still runs on to its next
    // suspension, then Resume ends the entry.
    RoutineScheduler::MarkFailed();
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("Routine failed: ", e.what()));
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Frees the frame unless release() or a move has already taken the handle away.
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    _handle.promise().continuation = parent;
    RoutineScheduler::SetCurrentLeaf(_handle);
    return _handle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept { RoutineScheduler::SetPendingWait(h, wait); }

WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0.0f, {}, {}}}; }
WaitAwaiter WaitForSeconds(float seconds) { return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}, {}}}; }
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds, {}, {}}};
}
WaitAwaiter WaitForEndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0f, {}, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0.0f, std::move(predicate), {}}};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    auto p = std::move(predicate);
    return WaitUntil([p] { return !p(); });
}
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {RoutineWait{RoutineWait::Kind::Async, 0.0f, {}, std::move(operation)}};
}

}  // namespace engine
