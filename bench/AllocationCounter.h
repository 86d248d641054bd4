#pragma once

#include <cstdint>

namespace bench {

// Counts every global operator new since the program started; a benchmark
// reads it before and after the measured loop.
uint64_t AllocationCount();

}  // namespace bench
