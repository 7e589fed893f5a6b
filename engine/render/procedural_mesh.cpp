#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cstdint>

namespace engine::render {

std::shared_ptr<Mesh> MakePlane(Vector2 size, int cellsX, int cellsZ) {
  // A grid beyond this would only cost memory: water and ground need a few hundred cells.
  constexpr int MAX_CELLS = 1024;
  cellsX = std::clamp(cellsX, 1, MAX_CELLS);
  cellsZ = std::clamp(cellsZ, 1, MAX_CELLS);
  MeshDef def{.name = "Plane"};
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX) - 0.5f;
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ) - 0.5f;
      def.positions.push_back({u * size.x, 0, v * size.y});
      def.normals.push_back(Vector3::Up());
    }
  }
  const auto row = static_cast<std::uint32_t>(cellsX + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cellsZ); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cellsX); ++i) {
      const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      // Same winding as the unit cube's faces: seen from above (+y), a → c → d runs the same way
      // as the cube's top face.
      for (std::uint32_t index : {a, c, d, a, d, b}) def.indices.push_back(index);
    }
  }
  def.subMeshes.push_back({.indexCount = static_cast<std::uint32_t>(def.indices.size())});
  return std::make_shared<Mesh>(std::move(def));
}

}  // namespace engine::render
