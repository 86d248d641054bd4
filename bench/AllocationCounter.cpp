/*
 * Replaces the program's global operator new and delete to count allocations and, when a watcher
 * is set, call it on each one. The memory itself comes from malloc and goes back through free.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bench::AllocationWatcher> watcher{nullptr};
// The watcher may allocate too; this per-thread flag stops it from calling itself without end,
// though those allocations are still counted.
thread_local bool watching = false;
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void SetAllocationWatcher(AllocationWatcher watch) {
    watcher.store(watch);
}

void CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (const AllocationWatcher watch = watcher.load(std::memory_order_relaxed);
        watch && !watching) {
        watching = true;
        watch();
        watching = false;
    }
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::CountAllocation();
    // malloc may return null for size 0, while operator new must not, so one byte is requested.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    // Passing through the single form counts an array once.
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
