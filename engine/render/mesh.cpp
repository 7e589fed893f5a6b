/*
 * Builds the cube from a table of six faces, giving each four corners and two triangles, then
 * moves the gathered arrays into the shared mesh.
 */
#include "engine/render/mesh.h"

namespace engine::render {

std::shared_ptr<Mesh> Mesh::UnitCube() {
  struct Face {
    Vector3 normal, right, up;  // right × up = normal: the corners below run counter-clockwise seen from outside
  };
  static constexpr Face FACES[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  MeshDef def{.name = "UnitCube"};
  for (const Face& face : FACES) {
    // Must be read before this face's corners are pushed: it turns corners 0 to 3 into 4 to 7 on
    // the second face. Faces share no vertices, because a shared corner could hold only one of
    // their normals.
    const auto first = static_cast<std::uint32_t>(def.positions.size());
    const Vector3 centre = face.normal * 0.5f;
    for (auto [u, v] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
      def.positions.push_back(centre + face.right * u + face.up * v);
      def.normals.push_back(face.normal);
    }
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) def.indices.push_back(first + corner);
  }
  def.subMeshes.push_back({.indexCount = static_cast<std::uint32_t>(def.indices.size())});
  return std::make_shared<Mesh>(std::move(def));
}

}  // namespace engine::render
