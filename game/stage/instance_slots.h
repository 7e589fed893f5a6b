#pragma once
// Which cell each entry of the voxel drawer's instance buffer shows, and the entry of each cell,
// so the drawer can patch the buffer in place: a hidden cell's entry is taken by the last one, a
// shown cell is appended. After a rebuild the entries are the visible cells in id order, so a
// cell's entry is found by binary search; the cells and entries a patch has moved since are kept
// aside in two small sorted lists, which the drawer lets grow only to OVERRIDE_LIMIT.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/stage/voxel_grid.h"

class InstanceSlots {
 public:
  using CellId = VoxelGrid::CellId;
  using Slot = std::uint32_t;
  // Records of moved entries past which a rebuild is cheaper than keeping them sorted.
  static constexpr std::size_t OVERRIDE_LIMIT = 4096;

  // Forgets every entry; then PushBase the rebuilt entries in order.
  void Clear();
  // Appends an entry during a rebuild; cells come in increasing id order.
  void PushBase(CellId cell) { _base.push_back(cell); ++_size; }

  std::size_t Size() const { return _size; }
  // The entry showing `cell`; none when no entry does.
  std::optional<Slot> SlotOf(CellId cell) const;
  // Needs slot < Size().
  CellId CellAt(Slot slot) const;
  // Takes out the entry of `cell`: the last entry moves into its place. Returns the slot whose
  // contents changed (none when the removed entry was the last), or false when no entry shows it.
  bool Remove(CellId cell, std::optional<Slot>& changed);
  // Appends an entry for `cell`, which no entry shows yet; returns its slot.
  Slot Append(CellId cell);
  // Records of entries that no longer sit where the last rebuild put them.
  std::size_t OverrideCount() const { return _cellSlots.size() + _slotCells.size(); }

  std::size_t MemoryBytes() const;

 private:
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  static constexpr std::size_t FIRST_OVERRIDES = 256;
  static const std::uint32_t* Find(const Pairs& pairs, std::uint32_t key);
  static void Set(Pairs& pairs, std::uint32_t key, std::uint32_t value);
  static void Erase(Pairs& pairs, std::uint32_t key);
  void Place(Slot slot, CellId cell);

  std::vector<CellId> _base;  // the cells of the last rebuild, in slot and id order
  Pairs _cellSlots;           // cell → slot for cells not at their rebuilt slot, by cell
  Pairs _slotCells;           // slot → cell for slots not holding their rebuilt cell, by slot
  std::size_t _size = 0;
};
