/*
 * Turns a mesh into a vertex array with one interleaved vertex buffer and one index buffer, stored
 * under the mesh's address. Get looks the mesh up, replaces a stale entry and uploads on a miss.
 * Upload takes its indices from RebaseIndices, whose baked ranges Covers later checks a draw
 * against. Collect and the destructor release the GL names through Free, so the GL context must
 * still be current when they run.
 */
#include "engine/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gl/gl_api.h"

namespace engine::gl {

namespace {

// Ranges are half-open, so 0 to 6 and 6 to 12 do not overlap. The 64-bit sums keep a large start
// plus count from wrapping.
bool Overlaps(const GlMesh::BakedRange& range, std::uint32_t start, std::uint32_t count) {
  return std::uint64_t{start} < std::uint64_t{range.start} + range.count &&
         std::uint64_t{range.start} < std::uint64_t{start} + count;
}

}  // namespace

bool GlMesh::Covers(std::uint32_t start, std::uint32_t count, std::int32_t baseVertex) const {
  if (std::uint64_t{start} + count > static_cast<std::uint64_t>(indexCount)) return false;
  // Base zero needs untouched indices, so meeting any baked range rules the draw out. A nonzero
  // base must lie inside a single range: with 6 to 12 baked at base 4, three indices from 6 pass
  // but six from 3 fail.
  if (baseVertex == 0)
    return std::none_of(baked.begin(), baked.end(), [&](const BakedRange& range) { return Overlaps(range, start, count); });
  return std::any_of(baked.begin(), baked.end(), [&](const BakedRange& range) {
    return range.baseVertex == baseVertex && start >= range.start && std::uint64_t{start} + count <= std::uint64_t{range.start} + range.count;
  });
}

RebasedIndices RebaseIndices(const render::Mesh& mesh) {
  const std::vector<std::uint32_t>& indices = mesh.Indices();
  RebasedIndices result;
  std::vector<std::int32_t> baseOf(indices.size(), 0);
  for (int i = 0; i < mesh.SubMeshCount(); ++i) {
    const GlMesh::BakedRange range{mesh.GetIndexStart(i), mesh.GetIndexCount(i), mesh.GetBaseVertex(i)};
    // Skipping ranges that run past the list keeps the fill below in bounds.
    if (range.baseVertex == 0 || range.count == 0 || std::uint64_t{range.start} + range.count > indices.size()) continue;
    // The first sub-mesh to claim indices wins, because overwriting their base would falsify the
    // range already recorded.
    if (std::any_of(result.baked.begin(), result.baked.end(),
                    [&](const GlMesh::BakedRange& other) { return Overlaps(other, range.start, range.count); }))
      continue;
    std::fill_n(baseOf.begin() + range.start, range.count, range.baseVertex);
    result.baked.push_back(range);
  }
  const std::int64_t vertexCount = static_cast<std::int64_t>(mesh.Positions().size());
  result.indices.reserve(indices.size());
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // Signed 64-bit arithmetic lets a negative base be caught: index 2 with base -3 gives -1,
    // which rejects the whole mesh.
    const std::int64_t index = std::int64_t{indices[k]} + baseOf[k];
    if (index < 0 || index >= vertexCount) return {};
    result.indices.push_back(static_cast<std::uint32_t>(index));
  }
  return result;
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : _entries) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
  glDeleteVertexArrays(1, &entry.gl.vertexArray);
  glDeleteBuffers(1, &entry.vertices);
  glDeleteBuffers(1, &entry.indices);
}

void GlMeshCache::Upload(const render::Mesh& mesh, Entry& entry) {
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  // Returning early leaves the index count at zero, which Get reads as nothing to draw, and the
  // names at zero, which GL ignores on deletion.
  if (positions.empty() || mesh.Indices().empty()) return;
  RebasedIndices rebased = RebaseIndices(mesh);
  if (rebased.indices.empty()) return;
  std::vector<float> interleaved;
  interleaved.reserve(positions.size() * 6);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Vertices without a normal of their own get the up vector.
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
  // Each vertex takes 24 bytes, with the normal 12 bytes in.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &entry.indices);
  // The vertex array records this binding, so it must be bound here and unbound only afterwards.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(rebased.indices.size() * sizeof(std::uint32_t)),
               rebased.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.gl.indexCount = static_cast<GLsizei>(rebased.indices.size());
  entry.gl.vertexCount = static_cast<std::uint32_t>(positions.size());
  entry.gl.baked = std::move(rebased.baked);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const render::Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto found = _entries.find(mesh.get());
  if (found != _entries.end()) {
    // An entry whose upload produced nothing is kept too, so the mesh is not tried again on every
    // call.
    if (found->second.mesh.lock() == mesh) return found->second.gl.indexCount > 0 ? &found->second.gl : nullptr;
    Free(found->second);
    _entries.erase(found);
  }
  Entry entry{.mesh = mesh};
  Upload(*mesh, entry);
  // Map nodes do not move, so the returned pointer survives later insertions and lasts until its
  // entry is erased.
  auto placed = _entries.emplace(mesh.get(), std::move(entry)).first;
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

}  // namespace engine::gl
