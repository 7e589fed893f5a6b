#pragma once
// The voxel cube's grid, packed: which cells still hold a voxel and which voxels are visible are
// bits, positions come from the cell's coordinates, and health is one shared value per voxel
// except for the few voxels a hit has left damaged. A cell is named by a CellId whose numeric
// order is the i, j, k order of the cells, so sorting ids sorts cells.

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/stage/vector3_int.h"
#include "game/stage/voxel_data.h"

class VoxelGrid {
 public:
  using CellId = std::uint32_t;

  // An empty grid: no cells.
  VoxelGrid() = default;
  // Every cell holds a voxel of edge `scale` and health `voxelHealth`. A size with an axis below 1,
  // or too large to name every cell with 32 bits, gives an empty grid (check Fits first).
  VoxelGrid(Vector3Int size, float scale, double voxelHealth);
  static bool Fits(Vector3Int size);

  Vector3Int Size() const { return _size; }
  float Scale() const { return _scale; }
  // Voxels the grid was built with, and those still in it.
  std::size_t CellCount() const { return _cellCount; }
  std::size_t VoxelCount() const { return _voxelCount; }
  bool Contains(Vector3Int cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.z >= 0 && cell.x < _size.x && cell.y < _size.y && cell.z < _size.z;
  }

  CellId Id(int i, int j, int k) const {
    return (static_cast<CellId>(i) << _shiftI) | (static_cast<CellId>(j) << _shiftJ) | static_cast<CellId>(k);
  }
  Vector3Int CellOf(CellId id) const {
    return {static_cast<int>(id >> _shiftI), static_cast<int>((id >> _shiftJ) & _maskJ), static_cast<int>(id & _maskK)};
  }
  // The voxel's centre: (x·0.5 − i, j, z·0.5 − k) · scale.
  engine::Vector3 Position(CellId id) const {
    return {_positionX[id >> _shiftI], _positionY[(id >> _shiftJ) & _maskJ], _positionZ[id & _maskK]};
  }

  bool HasVoxel(CellId id) const { return Test(_occupied, id); }
  bool IsVisible(CellId id) const { return Test(_visible, id); }
  void SetVisible(CellId id) {
    if (IsVisible(id)) return;
    _visible[id >> 6] |= Bit(id);
    ++_visibleCount;
  }
  // Voxels still in the grid that are visible.
  std::size_t VisibleCount() const { return _visibleCount; }
  double Health(CellId id) const;
  void SetHealth(CellId id, double health);
  // Empties the cell for good.
  void Remove(CellId id);
  // The voxel in `cell`, or none for an empty cell or one outside the grid.
  std::optional<VoxelData> Voxel(Vector3Int cell) const;

  // Calls f(neighbour) for each face neighbour of `id` inside the grid.
  template <class F>
  void ForEachNeighbour(CellId id, F&& f) const {
    const Vector3Int c = CellOf(id);
    if (c.x > 0) f(id - (CellId{1} << _shiftI));
    if (c.x + 1 < _size.x) f(id + (CellId{1} << _shiftI));
    if (c.y > 0) f(id - (CellId{1} << _shiftJ));
    if (c.y + 1 < _size.y) f(id + (CellId{1} << _shiftJ));
    if (c.z > 0) f(id - 1);
    if (c.z + 1 < _size.z) f(id + 1);
  }
  // Calls f(id) for every cell, in i, j, k order.
  template <class F>
  void ForEachCell(F&& f) const {
    for (int i = 0; i < _size.x; ++i)
      for (int j = 0; j < _size.y; ++j)
        for (int k = 0; k < _size.z; ++k) f(Id(i, j, k));
  }
  // Calls f(id, x, y, z), the id and centre of every visible voxel, in i, j, k order.
  template <class F>
  void ForEachVisibleVoxel(F&& f) const {
    for (int i = 0; i < _size.x; ++i)
      for (int j = 0; j < _size.y; ++j) {
        const float x = _positionX[i], y = _positionY[j];
        const CellId rowId = Id(i, j, 0);
        const std::uint64_t* row = &_visible[rowId >> 6];
        for (std::size_t w = 0; w < _usedRowWords; ++w) {
          const float* z = _positionZ.data() + w * 64;
          for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            f(rowId + static_cast<CellId>(w * 64 + k), x, y, z[k]);
          }
        }
      }
  }
  // Marks every voxel that is not enclosed (on the border, or with an empty face neighbour)
  // visible, and calls f(id) for each that was not visible before, in i, j, k order.
  template <class F>
  void RevealUnenclosed(F&& f);

  // Heap bytes held by the grid.
  std::size_t MemoryBytes() const;

 private:
  static std::uint64_t Bit(CellId id) { return std::uint64_t{1} << (id & 63); }
  static bool Test(const std::vector<std::uint64_t>& bits, CellId id) { return (bits[id >> 6] & Bit(id)) != 0; }
  // Bits of row (i, j) whose voxels have all six face neighbours, for a row off the border.
  std::uint64_t EnclosedBits(std::size_t row, std::size_t w) const;

  Vector3Int _size;
  float _scale = 0;
  double _voxelHealth = 0;
  std::size_t _cellCount = 0;
  std::size_t _voxelCount = 0;
  std::size_t _visibleCount = 0;
  // Cell ids are i, j, k packed into bit fields; k's field is at least one 64-bit word wide, so
  // each (i, j) row starts on a word of the bit sets below.
  unsigned _shiftJ = 0, _shiftI = 0;
  CellId _maskJ = 0, _maskK = 0;
  std::size_t _rowWords = 0;
  std::size_t _usedRowWords = 0;  // the words of a row that hold cells: z / 64 rounded up
  std::vector<float> _positionX, _positionY, _positionZ;
  std::vector<std::uint64_t> _occupied;
  std::vector<std::uint64_t> _visible;  // only voxels still in the grid
  struct Damaged {
    CellId id;
    double health;
  };
  // Health of the voxels that differ from _voxelHealth, by id: the few a volley leaves hurt, kept
  // in storage that outlives them so that hits allocate nothing.
  std::vector<Damaged> _damaged;
  std::vector<Damaged>::iterator FindDamaged(CellId id);
  std::vector<Damaged>::const_iterator FindDamaged(CellId id) const;
};

template <class F>
void VoxelGrid::RevealUnenclosed(F&& f) {
  for (int i = 0; i < _size.x; ++i)
    for (int j = 0; j < _size.y; ++j) {
      const bool border = i == 0 || j == 0 || i + 1 == _size.x || j + 1 == _size.y;
      const std::size_t row = Id(i, j, 0) >> 6;
      for (std::size_t w = 0; w < _usedRowWords; ++w) {
        const std::uint64_t open = _occupied[row + w] & ~(border ? 0 : EnclosedBits(row, w));
        std::uint64_t revealed = open & ~_visible[row + w];
        _visible[row + w] |= open;
        _visibleCount += static_cast<std::size_t>(std::popcount(revealed));
        for (; revealed != 0; revealed &= revealed - 1)
          f(static_cast<CellId>(((row + w) << 6) + std::countr_zero(revealed)));
      }
    }
}
