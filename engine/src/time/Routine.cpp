/*
 * Recycles coroutine frames through per-size free lists and records when a suspended routine may
 * go on. The promise's operator new pops a block of the frame's size class and its operator delete
 * pushes the block back, so the pool keeps blocks for reuse and does not return them to the heap.
 * The awaiters write a time and a frame number into the promise, and the scheduler resumes the
 * routine once both are passed.
 */
#include "engine/time/Routine.h"

#include "engine/Engine.h"

namespace engine {
namespace {

// Free blocks by size class (multiples of 64 bytes), linked through their
// first bytes. Routines run on the main thread only.
constexpr std::size_t kClassBytes = 64;
// kLargestPooledFrame has to be a multiple of kClassBytes, or the largest pooled sizes would index
// one past the last list.
constexpr std::size_t kClasses = kLargestPooledFrame / kClassBytes;
constexpr int kReservedPerClass = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    FreeBlock* free[kClasses] = {};
    bool reserved = false;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

// Rounds up to whole blocks, then counts from zero: 1 to 64 bytes give class 0, 65 gives class 1.
// A size of 0 would wrap around, so callers rule it out first.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

// The link overwrites the start of the block, so whatever lived there must already be destroyed.
void Give(std::size_t sizeClass, void* block) {
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = Pool().free[sizeClass];
    Pool().free[sizeClass] = freed;
}

}  // namespace

void ReserveRoutineFrames() {
    FramePool& pool = Pool();
    if (pool.reserved) return;
    pool.reserved = true;
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass)
        for (int i = 0; i < kReservedPerClass; ++i)
            Give(sizeClass, ::operator new((sizeClass + 1) * kClassBytes));
}

void* Routine::promise_type::operator new(std::size_t size) {
    if (size == 0 || size > kLargestPooledFrame) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    FreeBlock*& head = Pool().free[sizeClass];
    // An empty list falls back to the heap with the full class size, not the requested one,
    // because the block will later serve any frame of its class.
    if (!head) return ::operator new((sizeClass + 1) * kClassBytes);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

// The size must be the one given to operator new: it alone tells a pooled block from a plain heap
// block and picks the list.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargestPooledFrame) return ::operator delete(frame);
    Give(ClassOf(size), frame);
}

// Destroys the routine held so far and empties the source, so a frame has one owner and is
// destroyed once.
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
    // The frame number makes even a wait of 0 seconds last until a later frame. At time 2.0 in
    // frame 10, a wait of 0.5 ends at time 2.5 and not before frame 11.
    handle.promise().resumeAfterFrame = time.frameCount;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    const FrameTime& time = Engine::Current().Time();
    // A time of zero has already passed, which leaves the frame number as the only condition.
    handle.promise().resumeAtTime = 0.0;
    handle.promise().resumeAfterFrame = time.frameCount;
}

}  // namespace engine
