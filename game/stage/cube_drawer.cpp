#include "game/stage/cube_drawer.h"

#include "engine/render/graphics.h"

using engine::render::Graphics;

void CubeDrawer::Init(std::shared_ptr<const VoxelGrid> voxels, Vector3Int size) {
  _voxels = std::move(voxels);
  _size = size;
  UpdateBuffers();
}

void CubeDrawer::UpdateBuffers() {
  engine::render::RenderDevice& device = Graphics::Device();
  instancing::Release(device, _positionBuffer);
  if (!_argsBuffer) _argsBuffer = instancing::CreateArgsBuffer(device);

  const std::size_t count = _voxels ? _voxels->VisibleCount() : 0;
  // No visible voxel: no position buffer, so nothing is drawn until a rebuild finds some.
  if (count == 0) return;

  // Written straight into the buffer: at 200³ a rebuild writes a quarter of a million entries,
  // and a second copy of them would cost as much again.
  const float scale = _voxels->Scale();
  const VoxelGrid& grid = *_voxels;
  _positionBuffer = instancing::CreatePositionBuffer(
      device, count,
      [&grid, scale](std::span<instancing::InstanceEntry> place) {
        std::size_t written = 0;
        grid.ForEachVisibleVoxel([&](float x, float y, float z) {
          if (written < place.size()) place[written] = {x, y, z, scale};
          ++written;
        });
        return written;
      },
      _settings.instanceMaterial.get());
  if (!_positionBuffer) return;
  _args = instancing::ArgsFor(_settings.instanceMesh.get(), 0, static_cast<std::uint32_t>(count));
  instancing::UploadArgs(device, _argsBuffer, _args);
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
}
