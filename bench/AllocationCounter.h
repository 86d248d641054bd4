#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Counts every global operator new since the program started; a benchmark
// reads it before and after the measured loop.
uint64_t AllocationCount();

// Counts one allocation made outside operator new (a library's own allocator).
void CountAllocation();

// Called on each counted allocation while set, never for the watcher's own.
using AllocationWatcher = void (*)();
void SetAllocationWatcher(AllocationWatcher watcher);

// Sets the "allocs/iter" counter: the allocations since `before`, per iteration.
inline void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
}

}  // namespace bench
