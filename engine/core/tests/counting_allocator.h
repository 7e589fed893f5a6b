#pragma once
// A binary that links the counting allocator (the CMake object library `engine_counting_allocator`)
// replaces the global operator new with one that counts every allocation, its own and the engine's,
// so a test or a benchmark can say how many a piece of work made.

#include <cstdint>

namespace engine::testing {

// Allocations through operator new since the program started, on every thread.
std::uint64_t AllocationCount();

}  // namespace engine::testing
