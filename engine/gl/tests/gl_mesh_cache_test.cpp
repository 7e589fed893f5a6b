#include "engine/gl/gl_mesh_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::gl {
namespace {

// Two triangles of four vertices each, the second sub-mesh's indices relative to its base vertex.
render::Mesh TwoQuads(std::vector<render::SubMesh> subMeshes) {
  return render::Mesh({.positions = std::vector<Vector3>(8),
                       .indices = {0, 1, 2, 0, 1, 2},
                       .subMeshes = std::move(subMeshes)});
}

TEST(RebaseIndicesTest, EachSubMeshsBaseIsBakedIntoItsOwnRangeAndDrawsMustAskForIt) {
  const RebasedIndices rebased = RebaseIndices(TwoQuads({{.indexCount = 3}, {.indexCount = 3, .indexStart = 3, .baseVertex = 4}}));
  EXPECT_EQ(rebased.indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}));
  GlMesh mesh{.indexCount = 6, .vertexCount = 8, .baked = rebased.baked};
  struct Case {
    std::uint32_t start, count;
    std::int32_t base;
    bool covered;
  };
  const Case cases[] = {{0, 3, 0, true}, {3, 3, 4, true}, {3, 3, 0, false}, {0, 3, 4, false},
                        {0, 6, 0, false}, {3, 3, 5, false}, {3, 6, 4, false}};
  for (const Case& c : cases)
    EXPECT_EQ(mesh.Covers(c.start, c.count, c.base), c.covered) << c.start << "+" << c.count << " base " << c.base;
}

TEST(RebaseIndicesTest, AnIndexMovedOutsideTheVerticesLeavesNothingToUpload) {
  EXPECT_TRUE(RebaseIndices(TwoQuads({{.indexCount = 3, .indexStart = 3, .baseVertex = 6}})).indices.empty());
  EXPECT_TRUE(RebaseIndices(TwoQuads({{.indexCount = 3, .indexStart = 3, .baseVertex = -1}})).indices.empty());
  // A range clashing with one already baked keeps its own indices, so only its base-0 draws match.
  const RebasedIndices clash =
      RebaseIndices(TwoQuads({{.indexCount = 3, .indexStart = 3, .baseVertex = 4}, {.indexCount = 6, .baseVertex = 1}}));
  EXPECT_EQ(clash.indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}));
  ASSERT_EQ(clash.baked.size(), 1u);
}

}  // namespace
}  // namespace engine::gl
