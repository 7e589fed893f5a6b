/*
 * Keeps released buffers in a list beside a running byte total, and finds them again by exact
 * capacity. Give adds to both, while Take, Expire and TakeAll remove from both, so the total stays
 * equal to the sum of the kept capacities.
 */
#include "engine/gl/gl_buffer_pool.h"

#include <algorithm>
#include <bit>

namespace engine::gl {

// A request for 300 bytes gets 512, and one for 0 gets 256.
std::uint64_t GlBufferPool::CapacityFor(std::uint64_t bytes) { return std::bit_ceil(std::max<std::uint64_t>(bytes, 256)); }

GlBufferPool::Slot GlBufferPool::Take(std::uint64_t bytes) {
  const std::uint64_t capacity = CapacityFor(bytes);
  auto found = std::find_if(_kept.begin(), _kept.end(), [&](const Kept& kept) { return kept.slot.capacity == capacity; });
  if (found == _kept.end()) return {};
  const Slot slot = found->slot;
  _kept.erase(found);
  _keptBytes -= slot.capacity;
  return slot;
}

bool GlBufferPool::Give(Slot slot) {
  // Subtracting from the limit cannot wrap, since the total never exceeds it.
  if (slot.name == 0 || slot.capacity > MAX_KEPT_BYTES - _keptBytes) return false;
  _kept.push_back({slot});
  _keptBytes += slot.capacity;
  return true;
}

std::vector<std::uint32_t> GlBufferPool::Expire() {
  std::vector<std::uint32_t> expired;
  std::erase_if(_kept, [&](Kept& kept) {
    // A buffer outlasts 120 calls and is handed back on the 121st.
    if (++kept.idleFrames <= MAX_IDLE_FRAMES) return false;
    expired.push_back(kept.slot.name);
    _keptBytes -= kept.slot.capacity;
    return true;
  });
  return expired;
}

std::vector<std::uint32_t> GlBufferPool::TakeAll() {
  std::vector<std::uint32_t> names;
  for (const Kept& kept : _kept) names.push_back(kept.slot.name);
  _kept.clear();
  _keptBytes = 0;
  return names;
}

}  // namespace engine::gl
