/*
 * Replaces the global operator new and delete so that requests for memory add to one atomic
 * counter, which AllocationCount reads. The new forms end up in Allocate, which takes memory from
 * malloc or aligned_alloc, and the delete forms return it with free, which fits both. A caller
 * reads the count before and after a piece of work and subtracts.
 */
#include "engine/core/tests/counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Relaxed: the count is read between pieces of work, not to order anything.
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may answer a request for zero bytes with null, which the throwing forms would take for
  // a failure.
  if (size == 0) size = 1;
  // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
  // become 128. The plain forms pass 0 and so get malloc.
  return alignment > alignof(std::max_align_t)
             ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
             : std::malloc(size);
}

}  // namespace

namespace engine::testing {

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace engine::testing

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size, 0)) return memory;
  throw std::bad_alloc();
}
// Forwards rather than allocating itself, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = Allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
