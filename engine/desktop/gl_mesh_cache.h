#pragma once
// Meshes on the GPU: each mesh is uploaded the first time it is drawn (positions and normals
// interleaved, the whole index list) and freed after the mesh itself is gone.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/mesh.h"

namespace engine::desktop {

struct GlMesh {
  std::uint32_t vertexArray = 0;  // GL name
  std::int32_t indexCount = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t maxIndex = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for a mesh with no vertices or indices (nothing to draw).
  const GlMesh* Get(const std::shared_ptr<const render::Mesh>& mesh);
  // Frees the uploads of meshes that no longer exist; once a frame.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<const render::Mesh> mesh;
    GlMesh gl;
    std::uint32_t vertices = 0, indices = 0;  // GL names
  };
  static void Free(Entry& entry);

  // Keyed by address; the weak pointer tells a live mesh from a new one made at a freed address.
  std::map<const render::Mesh*, Entry> _entries;
};

}  // namespace engine::desktop
