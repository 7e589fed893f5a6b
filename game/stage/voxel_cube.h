#pragma once
// The destructible target of a stage: a box of voxels sharing one health. Each hit takes damage
// off the whole and off the visible voxels nearest to the shooter, one after another. The cube
// keeps the stage's destroyed share in the player record, rebuilds a like-shaped hole from it when
// set up again, and removes its scene object when its health is gone. Its drawer (CubeDrawer, on
// the same object) shows the visible voxels.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/vector3_int.h"
#include "game/stage/visible_cell_list.h"
#include "game/stage/voxel_data.h"
#include "game/stage/voxel_grid.h"

class VoxelCube : public engine::Component {
 public:
  static constexpr int IGNORE_CALLS_VISIBLE = 10;  // frames between two visibility passes
  static constexpr int IGNORE_CALLS_DRAW = 5;      // frames between two rebuilds of the drawer
  // Up to this many visible cells every one is scored when aiming; above it only a sample.
  static constexpr std::size_t FULL_SEARCH_LIMIT = 800;
  static constexpr std::size_t SAMPLED_SEARCH_SIZE = 500;

  // Builds the grid of `size` voxels of edge `scale` sharing `health`, carves out the player's
  // stored share of this stage, and hands the grid to the drawer. A size with an axis below 1 gives
  // a cube with nothing to hit (a size too large to hold is logged and does the same).
  void Init(Vector3Int size, float scale, double health);

  // Deals `damage` from a shooter at `fromPos`; returns the position of the last voxel hit, or
  // the zero vector when none was. A hit for another stage or on a dead cube does nothing.
  // `isLoading` (the cube's own replay) raises no event and stores nothing.
  engine::Vector3 DamageVoxel(double damage, engine::Vector3 fromPos, bool isLoading);
  // The index among the visible cells of the voxel the next hit from `fromPos` goes to; 0 when
  // there is none.
  int GetNearVoxel(engine::Vector3 fromPos) const;

  bool IsAlive() const { return _health > 0; }
  // The destroyed share: 0 untouched, 1 or more once gone.
  float Progress() const { return _maxHealth == 0 ? 0.0f : static_cast<float>(1.0 - _health / _maxHealth); }
  double Health() const { return _health; }
  double MaxHealth() const { return _maxHealth; }
  Vector3Int Size() const { return _size; }

  // The cells that can be hit, in the order they became visible.
  std::vector<Vector3Int> VisibleCells() const;
  std::size_t VisibleCellCount() const { return _visibleCells.Size(); }
  // The voxel in `cell`; none for a destroyed voxel, a cell outside the grid or before Init.
  std::optional<VoxelData> GetVoxel(Vector3Int cell) const;
  // Shared with the drawer, read only; null before Init.
  std::shared_ptr<const VoxelGrid> Grid() const { return _voxels; }
  // Heap bytes held for the grid and the cell lists.
  std::size_t MemoryBytes() const;

  // Raised after each hit and once at the end of Init.
  engine::Sink<> OnChangeProgress() { return _onChangeProgress.AsSink(); }
  // Raised on every hit: voxels destroyed by it, and where it landed.
  engine::Sink<int, engine::Vector3> OnVoxelDestroy() { return _onVoxelDestroy.AsSink(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildGrid(float scale);
  void LoadProgress();
  void CheckVisible();
  VisibleCellList::Cursor NearestEntry(engine::Vector3 fromPos) const;
  void DestroyVoxel(VoxelGrid::CellId cell);

  Vector3Int _size;
  std::shared_ptr<VoxelGrid> _voxels;
  engine::Handle<CubeDrawer> _cubeDrawer;
  VisibleCellList _visibleCells;
  int _ignoreCallsVisible = 0;
  int _ignoreCallsDraw = 0;
  double _health = 0;
  double _maxHealth = 0;
  int _stage = 0;
  // Voxels that may have been uncovered since the last visibility pass: the face neighbours of
  // voxels destroyed since then. Only they can become visible, so a pass looks at them alone.
  std::vector<VoxelGrid::CellId> _uncovered;
  // The first pass after building the grid looks at every cell.
  bool _fullPassDue = false;
  // What the drawer has not seen yet: voxels shown by a visibility pass and visible voxels
  // destroyed since its last refresh, in order. A full pass records nothing: the drawer's Init
  // that follows it builds from the grid. Without upkeep there are no passes, so it never holds
  // more than the visible voxels and one pass's worth.
  std::vector<CubeDrawer::Change> _drawChanges;
  engine::Event<> _onChangeProgress;
  engine::Event<int, engine::Vector3> _onVoxelDestroy;
};
