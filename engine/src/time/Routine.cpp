#include "engine/time/Routine.h"

#include "engine/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    const FrameTime& time = Engine::Current().Time();
    handle.promise().resumeAtTime = time.time + double(seconds);
    handle.promise().resumeAfterFrame = time.frameCount;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    const FrameTime& time = Engine::Current().Time();
    handle.promise().resumeAtTime = 0.0;
    handle.promise().resumeAfterFrame = time.frameCount;
}

}  // namespace engine
