/*
 * Checks how the buffer pool lends out released buffers, ages them and limits the bytes it keeps,
 * with plain numbers as buffer names.
 */
#include "engine/gl/gl_buffer_pool.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

TEST(GlBufferPoolTest, AGrownRebuildGetsTheReleasedStorageBackAndAnotherSizeDoesNot) {
  GlBufferPool pool;
  ASSERT_TRUE(pool.Give({.name = 7, .capacity = GlBufferPool::CapacityFor(1000)}));
  // A slot named 0 means nothing fitted; the refused request must leave the kept buffer in place
  // for the next Take.
  EXPECT_EQ(pool.Take(5000).name, 0u);
  const GlBufferPool::Slot slot = pool.Take(1010);
  EXPECT_EQ(slot.name, 7u);
  EXPECT_GE(slot.capacity, 1010u);
  EXPECT_EQ(pool.Take(1010).name, 0u) << "a slot is handed out once";
  EXPECT_EQ(pool.KeptBytes(), 0u);
}

TEST(GlBufferPoolTest, IdleBuffersAreHandedBackForDeletionAndTheByteCapHolds) {
  GlBufferPool pool;
  ASSERT_TRUE(pool.Give({.name = 1, .capacity = 256}));
  // MAX_IDLE_FRAMES calls of Expire pass without effect, and the one after them gives the name
  // back.
  for (int frame = 0; frame < GlBufferPool::MAX_IDLE_FRAMES; ++frame) ASSERT_TRUE(pool.Expire().empty());
  EXPECT_EQ(pool.Expire(), std::vector<std::uint32_t>{1});
  EXPECT_EQ(pool.KeptBytes(), 0u);

  EXPECT_TRUE(pool.Give({.name = 2, .capacity = GlBufferPool::MAX_KEPT_BYTES}));
  // The buffer before this one fills the cap exactly, which is still allowed.
  EXPECT_FALSE(pool.Give({.name = 3, .capacity = 256})) << "past the cap the caller deletes it";
  EXPECT_FALSE(pool.Give({.name = 0, .capacity = 256}));
  EXPECT_EQ(pool.TakeAll(), std::vector<std::uint32_t>{2});
  EXPECT_EQ(pool.KeptBytes(), 0u);
}

}  // namespace
}  // namespace engine::gl
