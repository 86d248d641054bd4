#pragma once

#include <cstddef>
#include <exception>

#include "engine/time/Coroutine.h"

namespace engine {

// A timed routine: a coroutine owned by a behaviour, resumed by the engine after
// the frame's every-frame hooks. It runs at once up to its first wait; a wait
// never ends within the frame in which it began, whatever its length.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Frames come from recycled blocks: starting a routine, or a delayed
        // action, allocates nothing once the engine has run a while.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        double resumeAtTime = 0.0;
        unsigned long long resumeAfterFrame = 0;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

private:
    Handle handle_;
};

// Keeps freed routine frames of up to `kLargestPooledFrame` bytes for reuse, and
// a few of each size from the start, so the first routines of a race take
// recycled blocks too.
void ReserveRoutineFrames();
inline constexpr std::size_t kLargestPooledFrame = 1024;

// co_await WaitSeconds{0.7f}: resumes at the first later frame whose game time
// has reached the start time plus the delay.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
