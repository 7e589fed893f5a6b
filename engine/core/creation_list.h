#pragma once
// A list of components in creation order, as the registry keeps them (all of them, those of one
// type, those that override one hook). A freed component leaves a null slot, so a pass that walks
// by index stays valid while components come and go; Compact() closes the gaps once no pass walks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CreationList {
 public:
  // `creation` grows with every component made, so appending keeps the list sorted by it.
  void Append(Component& component, std::uint64_t creation) { _slots.push_back({&component, creation}); }
  void Remove(const Component& component, std::uint64_t creation) {
    auto found = std::lower_bound(_slots.begin(), _slots.end(), creation,
                                  [](const Slot& slot, std::uint64_t wanted) { return slot.creation < wanted; });
    if (found == _slots.end() || found->component != &component) return;
    found->component = nullptr;
    _hasHoles = true;
  }
  void Compact() {
    if (!_hasHoles) return;
    std::erase_if(_slots, [](const Slot& slot) { return slot.component == nullptr; });
    _hasHoles = false;
  }

  std::size_t Size() const { return _slots.size(); }
  // Null for a component freed since the last Compact().
  Component* At(std::size_t index) const { return _slots[index].component; }

 private:
  struct Slot {
    Component* component;
    std::uint64_t creation;
  };
  std::vector<Slot> _slots;
  bool _hasHoles = false;
};

}  // namespace engine
