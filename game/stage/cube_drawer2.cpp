/*
 * Scatters small cubes at random in a ring, uploads them as one position buffer and draws them
 * with a single indirect call per frame. Update compares the wanted count and sub-mesh with the
 * pair last built and goes through UpdateBuffers when they differ; only then does it read the
 * input axis, so a count moved by the axis is built a frame later. Disabling frees both buffers.
 */
#include "game/stage/cube_drawer2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/graphics.h"

using engine::render::Graphics;

void CubeDrawer2::Start() {
  _argsBuffer = instancing::CreateArgsBuffer(Graphics::Device());
  UpdateBuffers();
}

void CubeDrawer2::UpdateBuffers() {
  engine::render::RenderDevice& device = Graphics::Device();
  const engine::render::Mesh* mesh = _settings.instanceMesh.get();
  // Index 3 on a mesh with one sub-mesh becomes 0; written back so that the arguments and the draw
  // name the same one.
  if (mesh && mesh->SubMeshCount() > 0) _settings.subMeshIndex = std::clamp(_settings.subMeshIndex, 0, mesh->SubMeshCount() - 1);
  instancing::Release(device, _positionBuffer);

  engine::Random& random = GetEngine().GetRandom();
  _entries.clear();
  for (int n = 0; n < _settings.instanceCount; ++n) {
    const float angle = random.Range(0.0f, 6.2831855f);
    const float distance = random.Range(2.0f, 20.0f);
    const float height = random.Range(-2.0f, 2.0f);
    const float scale = random.Range(0.15f, 0.4f);
    _entries.push_back({distance * std::sin(angle), height, distance * std::cos(angle), scale});
  }
  _positionBuffer = instancing::CreatePositionBuffer(device, _entries, _settings.instanceMaterial.get());
  // A drawer enabled again has lost its arguments buffer with the rest.
  if (!_argsBuffer) _argsBuffer = instancing::CreateArgsBuffer(device);
  _args = instancing::ArgsFor(mesh, _settings.subMeshIndex, static_cast<std::uint32_t>(_entries.size()));
  instancing::UploadArgs(device, _argsBuffer, _args);
  _cachedInstanceCount = _settings.instanceCount;
  _cachedSubMeshIndex = _settings.subMeshIndex;
}

void CubeDrawer2::Update() {
  if (_settings.instanceCount != _cachedInstanceCount || _settings.subMeshIndex != _cachedSubMeshIndex) UpdateBuffers();
  const float axis = GetEngine().GetInput().GetAxisHorizontal();
  // A NaN would pass through the clamp, and casting it to int is undefined.
  if (axis != 0 && !std::isnan(axis)) {
    const float count = static_cast<float>(_settings.instanceCount) + axis * INSTANCES_PER_AXIS;
    // Clamped as a float, before the cast: 50 − 40000 gives 1.
    _settings.instanceCount = static_cast<int>(
        std::clamp(count, static_cast<float>(MIN_INSTANCE_COUNT), static_cast<float>(MAX_INSTANCE_COUNT)));
  }
  if (!_positionBuffer || !_argsBuffer) return;
  instancing::Draw(Graphics::Device(), _settings.instanceMesh, _settings.subMeshIndex, _settings.instanceMaterial, _argsBuffer);
}

void CubeDrawer2::OnDisable() {
  if (!_positionBuffer && !_argsBuffer) return;
  engine::render::RenderDevice& device = Graphics::Device();
  instancing::Release(device, _positionBuffer);
  instancing::Release(device, _argsBuffer);
}
