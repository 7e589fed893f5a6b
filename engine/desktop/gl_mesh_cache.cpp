/*
 * Keeps one GPU upload for each mesh address. Get returns the stored upload while its weak pointer
 * still leads to the same mesh, and otherwise replaces it. Meshes that cannot be drawn are stored
 * too, with an index count of 0, so their indices are not scanned again on later calls. Uploading,
 * Collect and destruction all make GL calls and need the context current.
 */
#include "engine/desktop/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::desktop {

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : _entries) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
  // GL ignores the name 0 when deleting, so entries that were never uploaded can come through here
  // too.
  glDeleteVertexArrays(1, &entry.gl.vertexArray);
  glDeleteBuffers(1, &entry.vertices);
  glDeleteBuffers(1, &entry.indices);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const render::Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto found = _entries.find(mesh.get());
  if (found != _entries.end()) {
    // An expired pointer locks to null, which never equals the non-null `mesh`, so a reused
    // address falls through to a new upload.
    if (found->second.mesh.lock() == mesh) return found->second.gl.indexCount > 0 ? &found->second.gl : nullptr;
    Free(found->second);
    _entries.erase(found);
  }
  Entry entry{.mesh = mesh};
  const auto& positions = mesh->Positions();
  const auto& normals = mesh->Normals();
  const auto& indices = mesh->Indices();
  // An index past the vertices would make the GPU read outside the buffer: such a mesh is not drawn.
  bool valid = !positions.empty() && !indices.empty();
  for (std::uint32_t index : indices) valid = valid && index < positions.size();
  if (valid) {
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
      interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &entry.gl.vertexArray);
    glBindVertexArray(entry.gl.vertexArray);
    glGenBuffers(1, &entry.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // A vertex is 6 floats, 24 bytes; the normal starts after the 3 position floats, at byte 12.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &entry.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so it is released before other code can
    // bind another one into it.
    glBindVertexArray(0);
    entry.gl.indexCount = static_cast<GLsizei>(indices.size());
    entry.gl.vertexCount = static_cast<std::uint32_t>(positions.size());
    entry.gl.maxIndex = *std::max_element(indices.begin(), indices.end());
  }
  // Map nodes do not move, so the returned pointer holds until this entry is erased.
  auto placed = _entries.emplace(mesh.get(), entry).first;
  return placed->second.gl.indexCount > 0 ? &placed->second.gl : nullptr;
}

void GlMeshCache::Collect() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::desktop
