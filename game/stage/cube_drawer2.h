#pragma once
// A load test of instanced drawing: a ring of random small cubes around the origin, as many as
// `instanceCount`, which the horizontal input axis (the left and right arrow keys) raises or
// lowers while it runs.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/gpu_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/stage/instancing.h"

class CubeDrawer2 : public engine::Component {
 public:
  static constexpr int MIN_INSTANCE_COUNT = 1;
  static constexpr int MAX_INSTANCE_COUNT = 5000000;
  // Instances added per frame at a full axis deflection.
  static constexpr float INSTANCES_PER_AXIS = 40000;

  struct Settings {
    int instanceCount = 100000;
    std::shared_ptr<const engine::render::Mesh> instanceMesh;
    std::shared_ptr<engine::render::Material> instanceMaterial;
    int subMeshIndex = 0;
  };

  CubeDrawer2() = default;
  explicit CubeDrawer2(Settings settings) : _settings(std::move(settings)) {}

  int InstanceCount() const { return _settings.instanceCount; }
  void SetInstanceCount(int count) { _settings.instanceCount = count; }
  int SubMeshIndex() const { return _settings.subMeshIndex; }
  void SetSubMeshIndex(int index) { _settings.subMeshIndex = index; }

  engine::render::BufferId PositionBuffer() const { return _positionBuffer; }
  engine::render::BufferId ArgsBuffer() const { return _argsBuffer; }
  const engine::render::IndirectArgs& Args() const { return _args; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void UpdateBuffers();

  Settings _settings;
  int _cachedInstanceCount = -1;
  int _cachedSubMeshIndex = -1;
  engine::render::BufferId _positionBuffer;
  engine::render::BufferId _argsBuffer;
  engine::render::IndirectArgs _args;
  std::vector<instancing::InstanceEntry> _entries;
};
