#pragma once
// What the voxel drawers share with the instancing shader: the per-instance entry it reads from
// the buffer "positionBuffer", the indirect arguments for a sub-mesh, and the one draw call.

#include <algorithm>
#include <cstdint>
#include <span>
#include <memory>

#include "engine/render/gpu_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"

namespace instancing {

inline constexpr const char* POSITION_BUFFER = "positionBuffer";
// The draw's culling box: centred on the world origin, this many units on each axis.
inline constexpr float BOUNDS_SIZE = 100;

// One instance: the centre in world units and the edge length, as the shader reads them.
struct InstanceEntry {
  float x = 0, y = 0, z = 0, scale = 0;
  friend constexpr bool operator==(const InstanceEntry&, const InstanceEntry&) = default;
};
static_assert(sizeof(InstanceEntry) == 16, "the shader reads 16-byte entries");

// Arguments drawing `instanceCount` copies of sub-mesh `subMesh`; all zero without a mesh.
engine::render::IndirectArgs ArgsFor(const engine::render::Mesh* mesh, int subMesh, std::uint32_t instanceCount);
// The one-element arguments buffer.
engine::render::BufferId CreateArgsBuffer(engine::render::RenderDevice& device);
void UploadArgs(engine::render::RenderDevice& device, engine::render::BufferId argsBuffer, const engine::render::IndirectArgs& args);
// A buffer holding `entries`, bound to `material` under POSITION_BUFFER; the invalid id (and the
// material untouched) when the device refuses it.
engine::render::BufferId CreatePositionBuffer(engine::render::RenderDevice& device, std::span<const InstanceEntry> entries,
                                              engine::render::Material* material);
// The same for `count` entries that fill(span) writes straight into the buffer; entries it leaves
// unwritten are zero (drawn at scale 0, so not seen).
template <class Fill>
engine::render::BufferId CreatePositionBuffer(engine::render::RenderDevice& device, std::size_t count, Fill&& fill,
                                              engine::render::Material* material) {
  const engine::render::BufferId buffer = device.CreateBuffer({.kind = engine::render::BufferKind::STRUCTURED,
                                                               .count = static_cast<std::uint32_t>(count),
                                                               .stride = sizeof(InstanceEntry)});
  if (!buffer) return {};
  std::span<InstanceEntry> place = device.BeginWrite<InstanceEntry>(buffer, count);
  const std::size_t written = std::min(fill(place), place.size());
  std::fill(place.begin() + static_cast<std::ptrdiff_t>(written), place.end(), InstanceEntry{});
  device.EndWrite(buffer);
  if (material) material->SetBuffer(POSITION_BUFFER, buffer);
  return buffer;
}
void Draw(engine::render::RenderDevice& device, std::shared_ptr<const engine::render::Mesh> mesh, int subMesh,
          std::shared_ptr<const engine::render::Material> material, engine::render::BufferId argsBuffer);
// Releases the buffer if there is one and forgets it.
void Release(engine::render::RenderDevice& device, engine::render::BufferId& buffer);

}  // namespace instancing
