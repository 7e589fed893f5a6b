#pragma once
// Draws every visible voxel of the cube on the same scene object with one instanced indirect draw
// per frame: one (x, y, z, scale) entry per visible voxel in a GPU buffer, the draw arguments in a
// second one. The cube brings the buffer up to date at most every 5th frame, handing over what
// changed since: entries of hidden voxels are swapped out and shown ones appended in place, unless
// so much changed that writing the buffer afresh is cheaper. Entries are then in no set order; the
// shader shades each voxel by its cell, so none is needed.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/gpu_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/stage/instance_slots.h"
#include "game/stage/instancing.h"
#include "game/stage/vector3_int.h"
#include "game/stage/voxel_grid.h"

class CubeDrawer : public engine::Component {
 public:
  // Authored: the voxel mesh (sub-mesh 0 is drawn) and the material whose shader reads
  // "positionBuffer".
  struct Settings {
    std::shared_ptr<const engine::render::Mesh> instanceMesh;
    std::shared_ptr<engine::render::Material> instanceMaterial;
  };
  // A voxel that became visible (shown) or left the grid while visible.
  struct Change {
    VoxelGrid::CellId cell = 0;
    bool shown = false;
  };

  CubeDrawer() = default;
  explicit CubeDrawer(Settings settings) : _settings(std::move(settings)) {}

  // Called once by the cube: keeps the grid (shared, read only) and builds the buffers at once.
  void Init(std::shared_ptr<const VoxelGrid> voxels, Vector3Int size);
  // Brings both buffers up to the grid, given every change since the last Init or Refresh in the
  // order it happened. A change that does not fit what the buffer holds makes it a rebuild.
  void Refresh(std::span<const Change> changes);

  // The grid size handed over by the cube.
  Vector3Int Size() const { return _size; }
  const Settings& GetSettings() const { return _settings; }
  void SetInstanceMesh(std::shared_ptr<const engine::render::Mesh> mesh) { _settings.instanceMesh = std::move(mesh); }
  void SetInstanceMaterial(std::shared_ptr<engine::render::Material> material) { _settings.instanceMaterial = std::move(material); }
  // Invalid ids when there is none.
  engine::render::BufferId PositionBuffer() const { return _positionBuffer; }
  engine::render::BufferId ArgsBuffer() const { return _argsBuffer; }
  const engine::render::IndirectArgs& Args() const { return _args; }
  // Entries drawn: the first this many of the position buffer, which has room for more.
  std::size_t InstanceCount() const { return _slots.Size(); }
  // Full rebuilds of the position buffer so far, Init's included.
  int RebuildCount() const { return _rebuilds; }
  // Heap bytes held for finding entries (the buffers are the device's).
  std::size_t MemoryBytes() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Rebuild();
  // False when the change cannot be patched in and the buffer needs a rebuild.
  bool Patch(std::span<const Change> changes);
  bool UploadDirty();
  void UploadArgs();

  Settings _settings;
  engine::render::BufferId _positionBuffer;
  engine::render::BufferId _argsBuffer;
  engine::render::IndirectArgs _args;
  std::shared_ptr<const VoxelGrid> _voxels;
  Vector3Int _size;
  InstanceSlots _slots;
  std::size_t _capacity = 0;  // entries the position buffer has room for
  std::vector<InstanceSlots::Slot> _dirty;           // entries a patch rewrote, reused between patches
  std::vector<instancing::InstanceEntry> _staging;  // one run of them on its way to the device
  int _rebuilds = 0;
};
