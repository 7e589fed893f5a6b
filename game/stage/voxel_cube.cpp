#include "game/stage/voxel_cube.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/model/user_data_controller.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/cube_shooter.h"

using org::vandrel::pellmoor::controllers::UserDataController;

namespace {
constexpr std::size_t FIRST_CHANGES = 256;

// Frame counters run down before Init too; stop them at the floor instead of overflowing.
void CountDown(int& counter) {
  if (counter > INT_MIN) --counter;
}
}  // namespace

void VoxelCube::Init(Vector3Int size, float scale, double health) {
  _stage = UserDataController::Instance().Stage();
  _size = size;
  _health = _maxHealth = health;
  BuildGrid(scale);
  LoadProgress();
  CheckVisible();
  _cubeDrawer = Owner().GetComponent<CubeDrawer>();
  if (_cubeDrawer) _cubeDrawer->Init(_voxels, _size);
  _drawChanges.clear();
  // Room for the first hits' changes, made here rather than while the stage plays.
  _drawChanges.reserve(FIRST_CHANGES);
  _uncovered.reserve(FIRST_CHANGES);
  _onChangeProgress.Raise();
}

void VoxelCube::BuildGrid(float scale) {
  const bool empty = _size.x < 1 || _size.y < 1 || _size.z < 1;
  if (!empty && !VoxelGrid::Fits(_size))
    GetEngine().Log().Error("VoxelCube.Init: a grid of " + std::to_string(_size.x) + "x" + std::to_string(_size.y) + "x" +
                            std::to_string(_size.z) + " voxels is too large; the cube stays empty");
  const double count = empty ? 0.0 : static_cast<double>(_size.x) * _size.y * _size.z;
  _voxels = std::make_shared<VoxelGrid>(_size, scale, _maxHealth / count);
  _visibleCells.Clear();
  _uncovered.clear();
  _fullPassDue = true;
}

void VoxelCube::LoadProgress() {
  const float progress = UserDataController::Instance().StageProgress();
  // Without a replay the list of every cell would be emptied unused, so it is not built.
  if (!(progress > 0)) return;
  const std::vector<CubeShooter*> shooters = GetEngine().FindObjectsOfType<CubeShooter>();
  if (shooters.empty()) return;
  _voxels->ForEachCell([this](VoxelGrid::CellId cell) { _visibleCells.PushBack(cell); });
  const double share = _maxHealth * progress / static_cast<double>(shooters.size());
  for (CubeShooter* shooter : shooters) DamageVoxel(share, shooter->GetTransform().Position(), true);
  _visibleCells.Clear();
}

void VoxelCube::CheckVisible() {
  if (_fullPassDue) {
    _voxels->RevealUnenclosed([this](VoxelGrid::CellId cell) { _visibleCells.PushBack(cell); });
    _fullPassDue = false;
    _uncovered.clear();
    return;
  }
  // Only a neighbour of a destroyed voxel can have stopped being enclosed since the last pass;
  // sorted ids give the order a walk over the whole grid would append them in.
  std::sort(_uncovered.begin(), _uncovered.end());
  _uncovered.erase(std::unique(_uncovered.begin(), _uncovered.end()), _uncovered.end());
  for (VoxelGrid::CellId cell : _uncovered) {
    if (!_voxels->HasVoxel(cell) || _voxels->IsVisible(cell)) continue;
    _voxels->SetVisible(cell);
    _visibleCells.PushBack(cell);
    _drawChanges.push_back({.cell = cell, .shown = true});
  }
  _uncovered.clear();
}

VisibleCellList::Cursor VoxelCube::NearestEntry(engine::Vector3 fromPos) const {
  const std::size_t count = _visibleCells.Size();
  const std::size_t step = count <= FULL_SEARCH_LIMIT ? 1 : count / SAMPLED_SEARCH_SIZE;
  const VoxelGrid& grid = *_voxels;
  // Horizontal distance minus vertical: of two voxels equally far away on the ground, the one
  // farther above or below the shooter goes first.
  return _visibleCells.ArgMin(step, [&grid, fromPos](VoxelGrid::CellId cell) {
    const engine::Vector3 p = grid.Position(cell);
    return std::fabs(p.x - fromPos.x) + std::fabs(p.z - fromPos.z) - std::fabs(p.y - fromPos.y);
  });
}

int VoxelCube::GetNearVoxel(engine::Vector3 fromPos) const {
  if (_visibleCells.Empty()) return 0;
  return static_cast<int>(NearestEntry(fromPos).index);
}

void VoxelCube::DestroyVoxel(VoxelGrid::CellId cell) {
  if (_voxels->IsVisible(cell)) _drawChanges.push_back({.cell = cell, .shown = false});
  _voxels->Remove(cell);
  if (_fullPassDue) return;  // the coming pass looks at every cell anyway
  _voxels->ForEachNeighbour(cell, [this](VoxelGrid::CellId neighbour) {
    if (_voxels->HasVoxel(neighbour) && !_voxels->IsVisible(neighbour)) _uncovered.push_back(neighbour);
  });
}

engine::Vector3 VoxelCube::DamageVoxel(double damage, engine::Vector3 fromPos, bool isLoading) {
  UserDataController& user = UserDataController::Instance();
  if (_stage != user.Stage()) return {};
  if (!(_health > 0)) return {};
  _health -= damage;
  engine::Vector3 lastPosition;
  int destroyed = 0;
  // The rest of a hit carries over to the next nearest voxel, but only among cells already
  // visible: voxels it uncovers become hittable at the next visibility pass.
  if (!_visibleCells.Empty() && damage > 0) {
    while (!_visibleCells.Empty()) {
      const VisibleCellList::Cursor at = NearestEntry(fromPos);
      const VoxelGrid::CellId cell = _visibleCells.At(at);
      const double health = _voxels->Health(cell);
      const double left = health - damage;
      lastPosition = _voxels->Position(cell);
      if (left <= 0) {
        DestroyVoxel(cell);
        _visibleCells.RemoveAt(at);
        ++destroyed;
      } else {
        _voxels->SetHealth(cell, left);
      }
      damage -= health;
      if (damage <= 0) break;
    }
  }
  if (!isLoading) _onVoxelDestroy.Raise(destroyed, lastPosition);
  if (!(_health > 0)) Owner().Destroy();
  if (!isLoading) {
    user.SetStageProgress(static_cast<float>(1.0 - _health / _maxHealth));
    _onChangeProgress.Raise();
  }
  return lastPosition;
}

void VoxelCube::Start() {
  _ignoreCallsVisible = IGNORE_CALLS_VISIBLE;
  _ignoreCallsDraw = IGNORE_CALLS_DRAW;
}

void VoxelCube::Update() {
  CountDown(_ignoreCallsVisible);
  CountDown(_ignoreCallsDraw);
  if (!(_health > 0)) return;
  if (_ignoreCallsVisible <= 0) {
    CheckVisible();
    _ignoreCallsVisible = IGNORE_CALLS_VISIBLE;
  }
  if (_ignoreCallsDraw <= 0) {
    if (_cubeDrawer) _cubeDrawer->Refresh(_drawChanges);
    _drawChanges.clear();
    _ignoreCallsDraw = IGNORE_CALLS_DRAW;
  }
}

void VoxelCube::OnDestroy() {
  _onChangeProgress.Clear();
  _onVoxelDestroy.Clear();
}

std::vector<Vector3Int> VoxelCube::VisibleCells() const {
  std::vector<Vector3Int> cells;
  cells.reserve(_visibleCells.Size());
  _visibleCells.ForEach([this, &cells](VoxelGrid::CellId cell) { cells.push_back(_voxels->CellOf(cell)); });
  return cells;
}

std::optional<VoxelData> VoxelCube::GetVoxel(Vector3Int cell) const {
  if (!_voxels) return std::nullopt;
  return _voxels->Voxel(cell);
}

std::size_t VoxelCube::MemoryBytes() const {
  return (_voxels ? _voxels->MemoryBytes() : 0) + _visibleCells.MemoryBytes() + _uncovered.capacity() * sizeof(VoxelGrid::CellId) +
         _drawChanges.capacity() * sizeof(CubeDrawer::Change);
}
