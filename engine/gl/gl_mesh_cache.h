#pragma once
// Meshes on the GPU: each mesh is uploaded the first time it is drawn (positions and normals
// interleaved, the whole index list) and freed after the mesh itself is gone.
//
// WebGL2 has no base-vertex draws, so a sub-mesh's base vertex is added to its indices on upload;
// a draw then names its index range and base vertex and is drawn only if the upload baked that
// base into that range (Covers).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::gl {

struct GlMesh {
  struct BakedRange {
    std::uint32_t start = 0, count = 0;  // indices
    std::int32_t baseVertex = 0;
  };
  std::uint32_t vertexArray = 0;  // GL name
  std::int32_t indexCount = 0;
  std::uint32_t vertexCount = 0;
  std::vector<BakedRange> baked;  // ranges with a nonzero base vertex added on upload

  // Whether drawing `count` indices from `start` as if `baseVertex` were added reads the uploaded
  // indices right: the range lies in the list and has exactly that base baked in.
  bool Covers(std::uint32_t start, std::uint32_t count, std::int32_t baseVertex) const;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for a mesh with nothing to draw: no vertices or indices, or an index (with its base
  // vertex) past the vertices, which would make the GPU read outside the buffer.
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
  static void Upload(const render::Mesh& mesh, Entry& entry);

  // Keyed by address; the weak pointer tells a live mesh from a new one made at a freed address.
  std::map<const render::Mesh*, Entry> _entries;
};

// The mesh's indices with each sub-mesh's nonzero base vertex added, and the ranges that got one;
// a sub-mesh overlapping a range already baked with another base keeps its indices as they are.
// Empty indices when a result leaves [0, vertexCount).
struct RebasedIndices {
  std::vector<std::uint32_t> indices;
  std::vector<GlMesh::BakedRange> baked;
};
RebasedIndices RebaseIndices(const render::Mesh& mesh);

}  // namespace engine::gl
