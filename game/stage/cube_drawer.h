#pragma once
// Draws every visible voxel of the cube on the same scene object with one instanced indirect draw
// per frame: one (x, y, z, scale) entry per visible voxel in a GPU buffer, the draw arguments in a
// second one. The cube asks for a rebuild of both at most every 5th frame.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/gpu_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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

  CubeDrawer() = default;
  explicit CubeDrawer(Settings settings) : _settings(std::move(settings)) {}

  // Called once by the cube: keeps the grid (shared, read only) and builds the buffers at once.
  void Init(std::shared_ptr<const VoxelGrid> voxels, Vector3Int size);
  // Rebuilds both buffers from the grid.
  void Refresh() { UpdateBuffers(); }

  // The grid size handed over by the cube.
  Vector3Int Size() const { return _size; }
  const Settings& GetSettings() const { return _settings; }
  void SetInstanceMesh(std::shared_ptr<const engine::render::Mesh> mesh) { _settings.instanceMesh = std::move(mesh); }
  void SetInstanceMaterial(std::shared_ptr<engine::render::Material> material) { _settings.instanceMaterial = std::move(material); }
  // Invalid ids when there is none.
  engine::render::BufferId PositionBuffer() const { return _positionBuffer; }
  engine::render::BufferId ArgsBuffer() const { return _argsBuffer; }
  const engine::render::IndirectArgs& Args() const { return _args; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void UpdateBuffers();

  Settings _settings;
  engine::render::BufferId _positionBuffer;
  engine::render::BufferId _argsBuffer;
  engine::render::IndirectArgs _args;
  std::shared_ptr<const VoxelGrid> _voxels;
  Vector3Int _size;
};
