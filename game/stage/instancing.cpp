/*
 * Creates, fills, draws from and releases the two GPU buffers behind an instanced draw. The
 * position buffer reaches the shader through the material, the arguments buffer through the draw
 * call itself, so the number of instances drawn can change by uploading new arguments alone.
 */
#include "game/stage/instancing.h"

namespace instancing {

using namespace engine::render;

IndirectArgs ArgsFor(const Mesh* mesh, int subMesh, std::uint32_t instanceCount) {
  if (!mesh) return {};
  return {.indexCountPerInstance = mesh->GetIndexCount(subMesh),
          .instanceCount = instanceCount,
          .startIndex = mesh->GetIndexStart(subMesh),
          .baseVertex = static_cast<std::uint32_t>(mesh->GetBaseVertex(subMesh))};
}

BufferId CreateArgsBuffer(RenderDevice& device) {
  return device.CreateBuffer({.kind = BufferKind::INDIRECT_ARGUMENTS, .count = 1, .stride = INDIRECT_ARGS_STRIDE});
}

void UploadArgs(RenderDevice& device, BufferId argsBuffer, const IndirectArgs& args) {
  // The device takes a span, so the single struct is viewed as an array of one.
  device.SetData(argsBuffer, std::span<const IndirectArgs>(&args, 1));
}

BufferId CreatePositionBuffer(RenderDevice& device, std::span<const InstanceEntry> entries, Material* material) {
  const BufferId buffer = device.CreateBuffer(
      {.kind = BufferKind::STRUCTURED, .count = static_cast<std::uint32_t>(entries.size()), .stride = sizeof(InstanceEntry)});
  // Left before the bind, so the material keeps the buffer it had.
  if (!buffer) return {};
  device.SetData(buffer, entries);
  if (material) material->SetBuffer(POSITION_BUFFER, buffer);
  return buffer;
}

void Draw(RenderDevice& device, std::shared_ptr<const Mesh> mesh, int subMesh, std::shared_ptr<const Material> material,
          BufferId argsBuffer) {
  device.DrawMeshInstancedIndirect({.mesh = std::move(mesh),
                                    .subMeshIndex = subMesh,
                                    .material = std::move(material),
                                    .argsBuffer = argsBuffer,
                                    .bounds = {{0, 0, 0}, {BOUNDS_SIZE, BOUNDS_SIZE, BOUNDS_SIZE}}});
}

void Release(RenderDevice& device, BufferId& buffer) {
  if (!buffer) return;
  device.ReleaseBuffer(buffer);
  // Clearing the caller's own id makes a second release do nothing.
  buffer = {};
}

}  // namespace instancing
