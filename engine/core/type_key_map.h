#pragma once
// Type keys (component_type.h) to small ids: an open-addressed table, since finding a component
// looks one up on every call and a node-based map costs a division and a pointer chase.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TypeKeyMap {
 public:
  static constexpr std::uint32_t NONE = UINT32_MAX;

  std::uint32_t Find(const void* key) const {
    if (_slots.empty()) return NONE;
    for (std::size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
      if (_slots[i].key == key) return _slots[i].id;
      if (!_slots[i].key) return NONE;
    }
  }
  // `key` must not be in the map yet.
  void Insert(const void* key, std::uint32_t id) {
    // At most half full, so a probe ends soon on an empty slot.
    if ((_count + 1) * 2 > _slots.size()) Grow();
    Place(key, id);
    ++_count;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::uint32_t id = NONE;
  };

  std::size_t Home(const void* key) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
  }
  void Place(const void* key, std::uint32_t id) {
    std::size_t i = Home(key);
    while (_slots[i].key) i = (i + 1) & (_slots.size() - 1);
    _slots[i] = {key, id};
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.resize(old.empty() ? 64 : old.size() * 2);
    for (const Slot& slot : old)
      if (slot.key) Place(slot.key, slot.id);
  }

  std::vector<Slot> _slots;  // a power of two long
  std::size_t _count = 0;
};

}  // namespace engine
