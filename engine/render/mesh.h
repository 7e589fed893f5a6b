#pragma once
// A mesh on the CPU side: vertex positions and normals, one index list, and sub-meshes that each
// draw a range of it. Devices upload a mesh the first time it is drawn; keep it unchanged after.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct SubMesh {
  std::uint32_t indexCount = 0;
  std::uint32_t indexStart = 0;  // first index of the range in the mesh's index list
  std::int32_t baseVertex = 0;   // added to every index of the range
};

struct MeshDef {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // one per position, or empty
  std::vector<std::uint32_t> indices;  // triangles, three per face
  std::vector<SubMesh> subMeshes;
};

class Mesh {
 public:
  explicit Mesh(MeshDef def) : _def(std::move(def)) {}

  // The 12-triangle cube of edge 1 centred on the origin, 24 vertices with flat normals, one sub-mesh.
  static std::shared_ptr<Mesh> UnitCube();

  const std::string& Name() const { return _def.name; }
  const std::vector<Vector3>& Positions() const { return _def.positions; }
  const std::vector<Vector3>& Normals() const { return _def.normals; }
  const std::vector<std::uint32_t>& Indices() const { return _def.indices; }

  int SubMeshCount() const { return static_cast<int>(_def.subMeshes.size()); }
  // The range values of sub-mesh `index`; 0 for an index the mesh does not have.
  std::uint32_t GetIndexCount(int index) const { return HasSubMesh(index) ? _def.subMeshes[index].indexCount : 0; }
  std::uint32_t GetIndexStart(int index) const { return HasSubMesh(index) ? _def.subMeshes[index].indexStart : 0; }
  std::int32_t GetBaseVertex(int index) const { return HasSubMesh(index) ? _def.subMeshes[index].baseVertex : 0; }
  bool HasSubMesh(int index) const { return index >= 0 && index < SubMeshCount(); }

 private:
  MeshDef _def;
};

}  // namespace engine::render
