/*
 * Generates meshes whose single sub-mesh covers the whole index list. Both functions clamp their
 * counts, then push positions and normals in step, because one index addresses both arrays. The
 * plane shares vertices between neighbouring cells, as they all face up, while the cylinder
 * repeats its rim for caps and sides so that each flat surface keeps its own normal.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>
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
      // Runs from −0.5 to 0.5, which centres the grid: 4 cells over 8 units put the columns at −4,
      // −2, 0, 2 and 4.
      const float u = static_cast<float>(i) / static_cast<float>(cellsX) - 0.5f;
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ) - 0.5f;
      def.positions.push_back({u * size.x, 0, v * size.y});
      def.normals.push_back(Vector3::Up());
    }
  }
  const auto row = static_cast<std::uint32_t>(cellsX + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cellsZ); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cellsX); ++i) {
      // With cellsX = 2 a row has 3 vertices, so the cell at i = 1, j = 0 has corners 1, 2, 4 and
      // 5.
      const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      // Same winding as the unit cube's faces: seen from above (+y), a → c → d runs the same way
      // as the cube's top face.
      for (std::uint32_t index : {a, c, d, a, d, b}) def.indices.push_back(index);
    }
  }
  def.subMeshes.push_back({.indexCount = static_cast<std::uint32_t>(def.indices.size())});
  return std::make_shared<Mesh>(std::move(def));
}

std::shared_ptr<Mesh> MakeCylinder(int segments) {
  constexpr int MAX_SEGMENTS = 1024;
  segments = std::clamp(segments, 3, MAX_SEGMENTS);
  constexpr float TWO_PI = 6.2831853f;
  MeshDef def{.name = "Cylinder"};
  auto rim = [segments](int i, float y) {
    // The modulo makes rim(segments) equal rim(0) exactly, so the last side face closes without a
    // rounding gap.
    const float angle = TWO_PI * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vector3{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)};
  };
  auto vertex = [&def](Vector3 position, Vector3 normal) {
    def.positions.push_back(position);
    def.normals.push_back(normal);
    return static_cast<std::uint32_t>(def.positions.size() - 1);
  };
  auto triangle = [&def](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    for (std::uint32_t index : {a, b, c}) def.indices.push_back(index);
  };
  // Triangles wind so that (b − a) × (c − a) points out of the solid, as the unit cube's do.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 0.5f : -0.5f;
    const Vector3 normal = cap == 0 ? Vector3::Up() : Vector3{0, -1, 0};
    const std::uint32_t centre = vertex({0, y, 0}, normal);
    // The rim vertices must follow one another without a break, since the fan below finds them by
    // their offset from this one.
    const std::uint32_t first = vertex(rim(0, y), normal);
    for (int i = 1; i < segments; ++i) vertex(rim(i, y), normal);
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(i);
      const std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % segments);
      // The angle grows from +x towards +z, and z × x is +y, so the top cap takes b before a and
      // the bottom cap the reverse.
      if (cap == 0) triangle(centre, b, a);
      else triangle(centre, a, b);
    }
  }
  for (int i = 0; i < segments; ++i) {
    const Vector3 top0 = rim(i, 0.5f), top1 = rim(i + 1, 0.5f);
    // The edge's midpoint lies straight out from the axis once its height is removed. With 4
    // segments the first face gets (0.25, 0, 0.25), normalized to about (0.707, 0, 0.707).
    Vector3 normal = (top0 + top1) * 0.5f;
    normal.y = 0;
    normal = normal.Normalized();
    // Neighbouring faces repeat their shared edge to stay flat-shaded. At 48 segments that is 192
    // side vertices plus 2 × 49 for the caps, 290 in all.
    const std::uint32_t a = vertex(top0, normal), b = vertex(top1, normal);
    const std::uint32_t c = vertex(rim(i, -0.5f), normal), d = vertex(rim(i + 1, -0.5f), normal);
    triangle(a, b, c);
    triangle(b, d, c);
  }
  def.subMeshes.push_back({.indexCount = static_cast<std::uint32_t>(def.indices.size())});
  return std::make_shared<Mesh>(std::move(def));
}

}  // namespace engine::render
