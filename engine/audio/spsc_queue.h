#pragma once
// A fixed ring between exactly one producing and one consuming thread, without locks or
// allocation after construction: how the game thread talks to the audio callback and back.

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace engine::audio {

template <class T, std::size_t CAPACITY>
class SpscQueue {
  static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");
  static_assert(std::is_trivially_copyable_v<T>, "items are copied across threads as plain bytes");

 public:
  // Producer only. False, keeping nothing, when the ring is full.
  bool Push(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == CAPACITY) return false;
    _items[tail & (CAPACITY - 1)] = item;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Consumer only. False when empty.
  bool Pop(T& item) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    item = _items[head & (CAPACITY - 1)];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, CAPACITY> _items{};
  // Apart, so the two threads do not share a cache line.
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace engine::audio
