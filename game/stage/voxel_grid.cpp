/*
 * Builds the packed grid and keeps its bit sets, counts and damaged list in step as voxels are
 * hurt and removed. The constructor derives the id layout from the size, and the other methods
 * find a cell's word and bit through that layout. Methods that take an id expect one from inside
 * the grid; Voxel takes raw coordinates and checks them first.
 */
#include "game/stage/voxel_grid.h"

#include <algorithm>

namespace {

// Largest grid, in bit-set cells; far above any stage and small enough to keep ids in 32 bits.
constexpr std::uint64_t MAX_PACKED_CELLS = std::uint64_t{1} << 31;

// Bits needed to hold 0 to n - 1, for n of at least 1: 5 gives 3, 64 gives 6 and 1 gives 0.
unsigned CeilLog2(int n) { return static_cast<unsigned>(std::bit_width(static_cast<unsigned>(n - 1))); }
unsigned FieldK(int z) { return std::max(6u, CeilLog2(z)); }

}  // namespace

bool VoxelGrid::Fits(Vector3Int size) {
  if (size.x < 1 || size.y < 1 || size.z < 1) return false;
  const unsigned shiftI = FieldK(size.z) + CeilLog2(size.y);
  // One step in i would already span more than the limit. Leaving here also keeps the shift below
  // from overflowing 64 bits.
  if (shiftI >= 32) return false;
  return (static_cast<std::uint64_t>(size.x) << shiftI) <= MAX_PACKED_CELLS;
}

VoxelGrid::VoxelGrid(Vector3Int size, float scale, double voxelHealth) : _scale(scale), _voxelHealth(voxelHealth) {
  // The size stays zero here, so Contains refuses every cell and the walks visit nothing.
  if (!Fits(size)) return;
  _size = size;
  _shiftJ = FieldK(size.z);
  _shiftI = _shiftJ + CeilLog2(size.y);
  _maskK = (CellId{1} << _shiftJ) - 1;
  _maskJ = (CellId{1} << (_shiftI - _shiftJ)) - 1;
  _rowWords = std::size_t{1} << (_shiftJ - 6);
  // A row's stride is a power of two and can exceed the words in use: a z of 130 takes 8 bits, so
  // 4 words, of which 3 hold cells.
  _usedRowWords = (static_cast<std::size_t>(size.z) + 63) / 64;
  _cellCount = static_cast<std::size_t>(size.x) * size.y * size.z;
  _voxelCount = _cellCount;

  // The same float arithmetic as (x·0.5 − i, j, z·0.5 − k) · scale computed per voxel.
  const float halfX = static_cast<float>(size.x) * 0.5f, halfZ = static_cast<float>(size.z) * 0.5f;
  for (int i = 0; i < size.x; ++i) _positionX.push_back((halfX - static_cast<float>(i)) * scale);
  for (int j = 0; j < size.y; ++j) _positionY.push_back(static_cast<float>(j) * scale);
  for (int k = 0; k < size.z; ++k) _positionZ.push_back((halfZ - static_cast<float>(k)) * scale);

  const std::size_t words = (static_cast<std::size_t>(size.x) << _shiftI) >> 6;
  _occupied.assign(words, 0);
  _visible.assign(words, 0);
  // For a z of 70 a row gets one full word and a tail of 6 set bits. The padding bits must stay 0,
  // or they would count as voxels.
  const std::uint64_t rowTail = size.z % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (size.z % 64)) - 1;
  const std::size_t fullWords = static_cast<std::size_t>(size.z) / 64;
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j) {
      const std::size_t row = Id(i, j, 0) >> 6;
      std::fill_n(_occupied.begin() + static_cast<std::ptrdiff_t>(row), fullWords, ~std::uint64_t{0});
      if (size.z % 64 != 0) _occupied[row + fullWords] = rowTail;
    }
}

// Gives the first entry whose id is not below the one sought, so callers must still compare ids.
// Inserting at that place keeps the list sorted, which the binary search relies on.
std::vector<VoxelGrid::Damaged>::iterator VoxelGrid::FindDamaged(CellId id) {
  return std::lower_bound(_damaged.begin(), _damaged.end(), id, [](const Damaged& damaged, CellId key) { return damaged.id < key; });
}

std::vector<VoxelGrid::Damaged>::const_iterator VoxelGrid::FindDamaged(CellId id) const {
  return std::lower_bound(_damaged.begin(), _damaged.end(), id, [](const Damaged& damaged, CellId key) { return damaged.id < key; });
}

double VoxelGrid::Health(CellId id) const {
  const auto found = FindDamaged(id);
  return found == _damaged.end() || found->id != id ? _voxelHealth : found->health;
}

void VoxelGrid::SetHealth(CellId id, double health) {
  const auto found = FindDamaged(id);
  if (found != _damaged.end() && found->id == id) found->health = health;
  else _damaged.insert(found, {.id = id, .health = health});
}

// The visible count is adjusted before the bits are cleared, since IsVisible reads them. A
// repeated call changes nothing, so the counts stay right.
void VoxelGrid::Remove(CellId id) {
  if (!HasVoxel(id)) return;
  if (IsVisible(id)) --_visibleCount;
  _occupied[id >> 6] &= ~Bit(id);
  _visible[id >> 6] &= ~Bit(id);
  if (const auto found = FindDamaged(id); found != _damaged.end() && found->id == id) _damaged.erase(found);
  --_voxelCount;
}

std::optional<VoxelData> VoxelGrid::Voxel(Vector3Int cell) const {
  if (!Contains(cell)) return std::nullopt;
  const CellId id = Id(cell.x, cell.y, cell.z);
  if (!HasVoxel(id)) return std::nullopt;
  return VoxelData{.Position = Position(id), .Scale = _scale, .IsVisible = IsVisible(id), .Health = Health(id)};
}

// The row must be off the border in i and j, because the four neighbouring rows are read
// unchecked. The ends in k need no such care: zeros shift in there. A lone row of cells 0 to 4,
// 11111 in bits, keeps 01110 after the two k tests.
std::uint64_t VoxelGrid::EnclosedBits(std::size_t row, std::size_t w) const {
  const std::size_t at = row + w;
  const std::size_t strideI = std::size_t{1} << (_shiftI - 6);
  const std::uint64_t self = _occupied[at];
  // Bit k of `before` is cell k − 1, of `after` cell k + 1, carried across the row's words.
  const std::uint64_t before = (self << 1) | (w > 0 ? _occupied[at - 1] >> 63 : 0);
  const std::uint64_t after = (self >> 1) | (w + 1 < _rowWords ? _occupied[at + 1] << 63 : 0);
  return self & before & after & _occupied[at - _rowWords] & _occupied[at + _rowWords] & _occupied[at - strideI] &
         _occupied[at + strideI];
}

std::size_t VoxelGrid::MemoryBytes() const {
  return (_occupied.capacity() + _visible.capacity()) * sizeof(std::uint64_t) +
         (_positionX.capacity() + _positionY.capacity() + _positionZ.capacity()) * sizeof(float) +
         _damaged.capacity() * sizeof(Damaged);
}
