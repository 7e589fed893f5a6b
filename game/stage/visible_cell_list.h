#pragma once
// The cube's list of hittable cells, in the order they became visible. Kept in chunks so that
// taking out an entry in the middle moves only its chunk, while the entries keep their order and
// their indexes close up as in one flat list.

#include <cfloat>
#include <cstdint>
#include <vector>

#include "game/stage/voxel_grid.h"

class VisibleCellList {
 public:
  using CellId = VoxelGrid::CellId;

  // Where an entry is: its index in the whole list and its place among the chunks.
  struct Cursor {
    std::size_t index = 0;
    std::size_t chunk = 0;
    std::size_t offset = 0;
  };

  std::size_t Size() const { return _size; }
  bool Empty() const { return _size == 0; }
  void PushBack(CellId cell);
  void Clear();
  CellId At(const Cursor& at) const { return _chunks[at.chunk][at.offset]; }
  // Needs index < Size().
  Cursor Locate(std::size_t index) const;
  // Needs a cursor of the current list.
  void RemoveAt(const Cursor& at);

  // The entry with the lowest score(cell) among those at indexes 0, step, 2·step, …; the earlier
  // one on equal scores, index 0 when none scores below FLT_MAX. Needs a non-empty list, step ≥ 1.
  template <class Score>
  Cursor ArgMin(std::size_t step, Score&& score) const {
    Cursor best;
    float bestScore = FLT_MAX;
    std::size_t base = 0, next = 0;
    for (std::size_t c = 0; c < _chunks.size(); ++c) {
      const std::vector<CellId>& chunk = _chunks[c];
      for (; next < base + chunk.size(); next += step) {
        const float value = score(chunk[next - base]);
        if (value < bestScore) {
          bestScore = value;
          best = {next, c, next - base};
        }
      }
      base += chunk.size();
    }
    return best;
  }

  template <class F>
  void ForEach(F&& f) const {
    for (const auto& chunk : _chunks)
      for (CellId cell : chunk) f(cell);
  }

  std::size_t MemoryBytes() const;

 private:
  // Entries per chunk: a removal moves at most this many, a walk visits Size() / this chunks.
  static constexpr std::size_t CHUNK = 2048;

  std::vector<std::vector<CellId>> _chunks;
  std::size_t _size = 0;
};
