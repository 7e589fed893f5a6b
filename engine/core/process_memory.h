#pragma once
// How much memory the process holds, as the platform tells it: for developer overlays, never for
// game rules (the numbers differ from run to run).

#include <cstdint>

namespace engine {

struct ProcessMemory {
  std::uint64_t residentBytes = 0;  // in use now: resident pages, or the heap in use on the web
  std::uint64_t reservedBytes = 0;  // asked of the system: the address space, or the whole heap
};

// Zeros where the platform says nothing.
ProcessMemory ReadProcessMemory();

}  // namespace engine
