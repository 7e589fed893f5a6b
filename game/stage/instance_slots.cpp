/*
 * Answers which cell a slot shows and which slot shows a cell from the list of the last rebuild,
 * corrected by two sorted lists of moves. Lookups ask the moves first and fall back on the rebuilt
 * list, which patches leave as it is. Remove and Append both go through Place, which writes or
 * drops the records of a move in both lists together.
 */
#include "game/stage/instance_slots.h"

#include <algorithm>

namespace {
bool KeyBelow(const std::pair<std::uint32_t, std::uint32_t>& pair, std::uint32_t key) { return pair.first < key; }
}  // namespace

void InstanceSlots::Clear() {
  _base.clear();
  _cellSlots.clear();
  _slotCells.clear();
  // Room for the moves of the first patches, made with the drawer rather than while it plays.
  _cellSlots.reserve(FIRST_OVERRIDES);
  _slotCells.reserve(FIRST_OVERRIDES);
  _size = 0;
}

// The pointer holds only until the list next changes.
const std::uint32_t* InstanceSlots::Find(const Pairs& pairs, std::uint32_t key) {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), key, KeyBelow);
  return at != pairs.end() && at->first == key ? &at->second : nullptr;
}

void InstanceSlots::Set(Pairs& pairs, std::uint32_t key, std::uint32_t value) {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), key, KeyBelow);
  if (at != pairs.end() && at->first == key) {
    at->second = value;
    return;
  }
  pairs.insert(at, {key, value});
}

void InstanceSlots::Erase(Pairs& pairs, std::uint32_t key) {
  auto at = std::lower_bound(pairs.begin(), pairs.end(), key, KeyBelow);
  if (at != pairs.end() && at->first == key) pairs.erase(at);
}

InstanceSlots::CellId InstanceSlots::CellAt(Slot slot) const {
  if (const std::uint32_t* cell = Find(_slotCells, slot)) return *cell;
  return _base[slot];
}

std::optional<InstanceSlots::Slot> InstanceSlots::SlotOf(CellId cell) const {
  Slot slot = 0;
  if (const std::uint32_t* moved = Find(_cellSlots, cell)) {
    slot = *moved;
  } else {
    auto at = std::lower_bound(_base.begin(), _base.end(), cell);
    if (at == _base.end() || *at != cell) return std::nullopt;
    slot = static_cast<Slot>(at - _base.begin());
  }
  // A rebuilt cell whose entry has gone still has its place in the base list; its slot no longer
  // shows it.
  if (slot >= _size || CellAt(slot) != cell) return std::nullopt;
  return slot;
}

// A cell back in its rebuilt slot needs no record, so both are dropped; otherwise the lists would
// grow with moves that cancel out.
void InstanceSlots::Place(Slot slot, CellId cell) {
  if (slot < _base.size() && _base[slot] == cell) {
    Erase(_slotCells, slot);
    Erase(_cellSlots, cell);
    return;
  }
  Set(_slotCells, slot, cell);
  Set(_cellSlots, cell, slot);
}

// With rebuilt cells 3, 5, 8, removing 3 records slot 0 → 8 and cell 8 → 0 and leaves two entries;
// cell 3 is then not found, since slot 0 shows 8.
bool InstanceSlots::Remove(CellId cell, std::optional<Slot>& changed) {
  const std::optional<Slot> slot = SlotOf(cell);
  if (!slot) return false;
  const Slot last = static_cast<Slot>(_size - 1);
  Erase(_cellSlots, cell);
  changed.reset();
  if (*slot != last) {
    Place(*slot, CellAt(last));
    changed = *slot;
  }
  // The last slot is past the end now, so a record for it would only count towards the limit.
  Erase(_slotCells, last);
  --_size;
  return true;
}

InstanceSlots::Slot InstanceSlots::Append(CellId cell) {
  const Slot slot = static_cast<Slot>(_size++);
  Place(slot, cell);
  return slot;
}

std::size_t InstanceSlots::MemoryBytes() const {
  return _base.capacity() * sizeof(CellId) + (_cellSlots.capacity() + _slotCells.capacity()) * sizeof(Pairs::value_type);
}
