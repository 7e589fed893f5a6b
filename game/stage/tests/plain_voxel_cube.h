/*
 * Spreads a health total evenly over a grid of voxels and lets hits destroy the exposed ones.
 * Start must run once before any hit, as it fills the list DamageVoxel picks its targets from.
 * Hits drop voxels and their list entries at once, while Frame adds what they uncovered and
 * refreshes the instance entries only some calls later.
 */
#pragma once
// The voxel cube's rules as a first reading builds them: one heap object per voxel in a 3-D
// array, a flat list of visible cells, full grid walks for visibility and drawing. The packed cube
// is checked against it and measured by it.

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/stage/instancing.h"
#include "game/stage/vector3_int.h"

class PlainVoxelCube {
 public:
  struct Voxel {
    engine::Vector3 position;
    float scale;
    bool isVisible;
    double health;
  };
  struct Hit {
    engine::Vector3 position;
    int destroyed = 0;
  };

  PlainVoxelCube(Vector3Int size, float scale, double health) : _size(size), _health(health), _maxHealth(health) {
    _voxels.resize(static_cast<std::size_t>(size.x) * size.y * size.z);
    for (int i = 0; i < size.x; ++i)
      for (int j = 0; j < size.y; ++j)
        for (int k = 0; k < size.z; ++k) {
          // Cell 0 lies at the high x end: with size.x 5 and scale 1, i = 0 gives x 2.5 and i = 4
          // gives -1.5.
          const engine::Vector3 centre{static_cast<float>(size.x) * 0.5f - static_cast<float>(i), static_cast<float>(j),
                                       static_cast<float>(size.z) * 0.5f - static_cast<float>(k)};
          Cell(i, j, k) = std::make_unique<Voxel>(Voxel{centre * scale, scale, false, 0});
        }
    for (auto& voxel : _voxels) voxel->health = _maxHealth / static_cast<double>(_voxels.size());
  }

  // Replays the stored share from the shooters' positions, then runs the first visibility pass.
  void Start(float progress, const std::vector<engine::Vector3>& shooters) {
    // Buried cells are listed too, so the replayed hits can dig inward without a visibility pass
    // between them.
    for (int i = 0; i < _size.x; ++i)
      for (int j = 0; j < _size.y; ++j)
        for (int k = 0; k < _size.z; ++k) _visibleCells.push_back({i, j, k});
    if (progress > 0 && !shooters.empty())
      for (engine::Vector3 shooter : shooters)
        DamageVoxel(_maxHealth * progress / static_cast<double>(shooters.size()), shooter);
    // The isVisible flags are still false here, so the next pass lists every exposed voxel; flags
    // set earlier would keep those voxels out.
    _visibleCells.clear();
    CheckVisible();
    RebuildEntries();
  }

  // The total drops even when no voxel is listed. With voxels of health 10, damage 25 destroys
  // two, leaves the third at 5 and reports the third's position.
  Hit DamageVoxel(double damage, engine::Vector3 from) {
    Hit hit;
    if (!(_health > 0)) return hit;
    _health -= damage;
    if (_visibleCells.empty() || !(damage > 0)) return hit;
    while (!_visibleCells.empty()) {
      const int index = GetNearVoxel(from);
      const Vector3Int cell = _visibleCells[index];
      Voxel& voxel = *Cell(cell.x, cell.y, cell.z);
      // Copied out because the voxel may be freed below before damage is reduced by this value.
      const double health = voxel.health;
      voxel.health = health - damage;
      hit.position = voxel.position;
      if (health - damage <= 0) {
        Cell(cell.x, cell.y, cell.z).reset();
        // Keeps the order of the remaining entries, on which ties in GetNearVoxel depend.
        _visibleCells.erase(_visibleCells.begin() + index);
        ++hit.destroyed;
      }
      damage -= health;
      if (damage <= 0) break;
    }
    return hit;
  }

  // The lowest score wins, the earlier entry on a tie. Height difference is subtracted, so at
  // equal x and z distance the voxel further above or below is chosen. An empty list also gives 0.
  int GetNearVoxel(engine::Vector3 from) const {
    const int count = static_cast<int>(_visibleCells.size());
    // Integer division: 999 entries still give step 1, 1000 give 2 and 1500 give 3.
    const int step = count <= 800 ? 1 : count / 500;
    int best = 0;
    float bestScore = 3.4028235e38f;
    for (int index = 0; index < count; index += step) {
      const Vector3Int cell = _visibleCells[index];
      const engine::Vector3 p = Cell(cell.x, cell.y, cell.z)->position;
      const float score = std::fabs(p.x - from.x) + std::fabs(p.z - from.z) - std::fabs(p.y - from.y);
      if (score < bestScore) {
        bestScore = score;
        best = index;
      }
    }
    return best;
  }

  // Only appends: voxels are never put back, so an exposed one stays exposed, and its flag stops a
  // second listing.
  void CheckVisible() {
    for (int i = 0; i < _size.x; ++i)
      for (int j = 0; j < _size.y; ++j)
        for (int k = 0; k < _size.z; ++k) {
          Voxel* voxel = Cell(i, j, k).get();
          if (!voxel) continue;
          const bool enclosed = IsNeighborsVisible(i, j, k);
          if (!enclosed && !voxel->isVisible) _visibleCells.push_back({i, j, k});
          voxel->isVisible = !enclosed;
        }
  }

  void RebuildEntries() {
    _entries = {};
    _entries.reserve(_voxels.size() / 5);
    for (int i = 0; i < _size.x; ++i)
      for (int j = 0; j < _size.y; ++j)
        for (int k = 0; k < _size.z; ++k)
          if (const Voxel* voxel = Cell(i, j, k).get(); voxel && voxel->isVisible)
            _entries.push_back({voxel->position.x, voxel->position.y, voxel->position.z, voxel->scale});
  }

  // The per-frame upkeep with its two cadences; true when the drawer's entries were rebuilt.
  bool Frame() {
    --_ignoreCallsVisible;
    --_ignoreCallsDraw;
    if (!(_health > 0)) return false;
    // While the cube lives, both counters run out on every tenth call; visibility goes first so
    // the entries include newly uncovered voxels.
    if (_ignoreCallsVisible <= 0) {
      CheckVisible();
      _ignoreCallsVisible = 10;
    }
    if (_ignoreCallsDraw > 0) return false;
    RebuildEntries();
    _ignoreCallsDraw = 5;
    return true;
  }

  double Health() const { return _health; }
  const std::vector<Vector3Int>& VisibleCells() const { return _visibleCells; }
  const std::vector<instancing::InstanceEntry>& Entries() const { return _entries; }
  const Voxel* VoxelAt(Vector3Int cell) const { return Cell(cell.x, cell.y, cell.z).get(); }

  // Heap bytes, counting each voxel's own block at its allocator size (its size plus an 8-byte
  // header, in 16-byte steps, as the common allocators round).
  std::size_t MemoryBytes() const {
    std::size_t blocks = 0;
    for (const auto& voxel : _voxels) blocks += voxel ? 1 : 0;
    const std::size_t block = (sizeof(Voxel) + 8 + 15) / 16 * 16;
    return _voxels.capacity() * sizeof(_voxels[0]) + blocks * block + _visibleCells.capacity() * sizeof(Vector3Int) +
           _entries.capacity() * sizeof(instancing::InstanceEntry);
  }

 private:
  // k runs fastest: in a 3x4x5 grid, cell (1, 2, 3) is at (1 * 4 + 2) * 5 + 3 = 33.
  std::unique_ptr<Voxel>& Cell(int i, int j, int k) {
    return _voxels[(static_cast<std::size_t>(i) * _size.y + j) * _size.z + k];
  }
  const std::unique_ptr<Voxel>& Cell(int i, int j, int k) const {
    return _voxels[(static_cast<std::size_t>(i) * _size.y + j) * _size.z + k];
  }
  // True when all six face neighbours still exist, whatever their flags. The border test comes
  // first to keep the lookups inside the grid.
  bool IsNeighborsVisible(int i, int j, int k) const {
    if (i == 0 || j == 0 || k == 0 || i == _size.x - 1 || j == _size.y - 1 || k == _size.z - 1) return false;
    return Cell(i - 1, j, k) && Cell(i + 1, j, k) && Cell(i, j - 1, k) && Cell(i, j + 1, k) && Cell(i, j, k - 1) &&
           Cell(i, j, k + 1);
  }

  Vector3Int _size;
  std::vector<std::unique_ptr<Voxel>> _voxels;
  std::vector<Vector3Int> _visibleCells;
  std::vector<instancing::InstanceEntry> _entries;
  double _health;
  double _maxHealth;
  int _ignoreCallsVisible = 10;
  int _ignoreCallsDraw = 5;
};
