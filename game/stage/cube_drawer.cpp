#include "game/stage/cube_drawer.h"

#include <algorithm>

#include "engine/render/graphics.h"

using engine::render::Graphics;

namespace {
// A change costs a patch about what a rebuild spends on this many entries (a binary search, a
// sorted insert and an upload of its own, against one entry written in a sequential walk); past
// that share of changes a rebuild is the cheaper.
constexpr std::size_t PATCH_COST_PER_CHANGE = 64;
constexpr std::size_t FIRST_PATCH_ENTRIES = 256;

// Room for entries shown after a rebuild, so that a growing hole is patched for a while.
std::size_t CapacityFor(std::size_t count) { return count + count / 8 + 64; }
}  // namespace

void CubeDrawer::Init(std::shared_ptr<const VoxelGrid> voxels, Vector3Int size) {
  _voxels = std::move(voxels);
  _size = size;
  // Patches reuse these; sized here so that the first ones, in play, find room.
  _dirty.reserve(FIRST_PATCH_ENTRIES);
  _staging.reserve(FIRST_PATCH_ENTRIES);
  Rebuild();
}

void CubeDrawer::Refresh(std::span<const Change> changes) {
  if (!_positionBuffer || !_voxels || !Patch(changes)) Rebuild();
}

void CubeDrawer::Rebuild() {
  ++_rebuilds;
  engine::render::RenderDevice& device = Graphics::Device();
  instancing::Release(device, _positionBuffer);
  _slots.Clear();
  _capacity = 0;
  if (!_argsBuffer) _argsBuffer = instancing::CreateArgsBuffer(device);

  const std::size_t count = _voxels ? _voxels->VisibleCount() : 0;
  // No visible voxel: no position buffer, so nothing is drawn until a rebuild finds some.
  if (count == 0) return;

  // Written straight into the buffer: at 200³ a rebuild writes a quarter of a million entries,
  // and a second copy of them would cost as much again.
  const float scale = _voxels->Scale();
  const VoxelGrid& grid = *_voxels;
  InstanceSlots& slots = _slots;
  _positionBuffer = instancing::CreatePositionBuffer(
      device, CapacityFor(count),
      [&grid, &slots, scale, count](std::span<instancing::InstanceEntry> place) {
        std::size_t written = 0;
        grid.ForEachVisibleVoxel([&](VoxelGrid::CellId cell, float x, float y, float z) {
          if (written < place.size() && written < count) {
            place[written] = {x, y, z, scale};
            slots.PushBase(cell);
          }
          ++written;
        });
        return std::min(written, count);
      },
      _settings.instanceMaterial.get());
  if (!_positionBuffer) {
    _slots.Clear();
    return;
  }
  _capacity = CapacityFor(count);
  UploadArgs();
}

bool CubeDrawer::Patch(std::span<const Change> changes) {
  if (changes.empty()) return true;
  if (changes.size() * PATCH_COST_PER_CHANGE > _slots.Size()) return false;
  _dirty.clear();
  for (const Change& change : changes) {
    if (change.shown) {
      // Shown twice, or shown again: its entry is already there.
      if (_slots.SlotOf(change.cell)) continue;
      if (_slots.Size() >= _capacity) return false;
      _dirty.push_back(_slots.Append(change.cell));
    } else {
      std::optional<InstanceSlots::Slot> changed;
      if (!_slots.Remove(change.cell, changed)) return false;
      if (changed) _dirty.push_back(*changed);
    }
    if (_slots.OverrideCount() > InstanceSlots::OVERRIDE_LIMIT) return false;
  }
  if (_slots.Size() == 0) return false;  // the rebuild frees the buffer
  if (!UploadDirty()) return false;
  if (instancing::ArgsFor(_settings.instanceMesh.get(), 0, static_cast<std::uint32_t>(_slots.Size())) != _args) UploadArgs();
  return true;
}

bool CubeDrawer::UploadDirty() {
  std::sort(_dirty.begin(), _dirty.end());
  _dirty.erase(std::unique(_dirty.begin(), _dirty.end()), _dirty.end());
  engine::render::RenderDevice& device = Graphics::Device();
  const float scale = _voxels->Scale();
  // One upload per run of neighbouring entries: appended ones come as one run.
  for (std::size_t start = 0; start < _dirty.size();) {
    const InstanceSlots::Slot first = _dirty[start];
    if (first >= _slots.Size()) break;  // taken out again later in the same patch
    _staging.clear();
    std::size_t end = start;
    while (end < _dirty.size() && _dirty[end] == first + (end - start) && _dirty[end] < _slots.Size()) {
      const engine::Vector3 p = _voxels->Position(_slots.CellAt(_dirty[end]));
      _staging.push_back({p.x, p.y, p.z, scale});
      ++end;
    }
    if (!device.SetDataAt(_positionBuffer, first, std::span<const instancing::InstanceEntry>(_staging))) return false;
    start = end;
  }
  return true;
}

void CubeDrawer::UploadArgs() {
  _args = instancing::ArgsFor(_settings.instanceMesh.get(), 0, static_cast<std::uint32_t>(_slots.Size()));
  instancing::UploadArgs(Graphics::Device(), _argsBuffer, _args);
}

void CubeDrawer::Update() {
  if (!_voxels || !_positionBuffer || !_argsBuffer) return;
  instancing::Draw(Graphics::Device(), _settings.instanceMesh, 0, _settings.instanceMaterial, _argsBuffer);
}

void CubeDrawer::OnDisable() {
  // Nothing to free when the drawer never drew, so the device is not even looked up.
  if (!_positionBuffer && !_argsBuffer) return;
  engine::render::RenderDevice& device = Graphics::Device();
  instancing::Release(device, _positionBuffer);
  instancing::Release(device, _argsBuffer);
  _slots.Clear();
  _capacity = 0;
}

std::size_t CubeDrawer::MemoryBytes() const {
  return _slots.MemoryBytes() + _dirty.capacity() * sizeof(InstanceSlots::Slot) +
         _staging.capacity() * sizeof(instancing::InstanceEntry);
}
