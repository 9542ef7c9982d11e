#pragma once
// Routines: C++20 coroutines that the frame loop resumes.
//
//   Routine Blink(SpriteRenderer* s) {
//       co_await WaitForSeconds(0.5f);    // game time: stops while timeScale is 0
//       co_await NextFrame();             // exactly one frame
//       co_await OtherRoutine();          // runs another routine to its end first
//   }
//   StartRoutine(Blink(sprite));          // on a Component: owned by it
//
// A routine runs at once up to its first wait. Waits set during a frame complete
// in a later frame (end of frame: at the end of this one). A routine belongs to a
// component and stops when that component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, Until, Async };
    Kind kind = Kind::Frame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

    // co_await on a routine runs it as a nested part of the awaiting routine.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// The awaitable every wait below builds.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(float seconds);          // scaled game time
WaitAwaiter WaitForSecondsRealtime(float seconds);  // unscaled, runs while paused
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);  // checked once per frame
WaitAwaiter WaitWhile(std::function<bool()> predicate);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);  // until it is done

// Identifies a started routine for StopRoutine; 0 is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
