#include "engine/core/process_memory.h"

#if defined(__EMSCRIPTEN__)
#include <malloc.h>
#elif defined(__linux__)
#include <unistd.h>

#include <fstream>
#endif

namespace engine {

ProcessMemory ReadProcessMemory() {
  ProcessMemory memory;
#if defined(__EMSCRIPTEN__)
  // The heap in use, and the whole linear memory (64 KiB pages) it may grow into.
  memory.residentBytes = static_cast<std::uint64_t>(mallinfo().uordblks);
  memory.reservedBytes = static_cast<std::uint64_t>(__builtin_wasm_memory_size(0)) * 65536;
#elif defined(__linux__)
  // statm counts pages: the whole address space, then the resident part.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t sizePages = 0, residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) return memory;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return memory;
  memory.residentBytes = residentPages * static_cast<std::uint64_t>(pageSize);
  memory.reservedBytes = sizePages * static_cast<std::uint64_t>(pageSize);
#endif
  return memory;
}

}  // namespace engine
