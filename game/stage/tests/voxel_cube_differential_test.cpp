// The packed cube against the plain reading of the same rules, over many random hits and frames on
// a few grid sizes: the same visible cells in the same order, the same hits, the same instances
// drawn (in any order: the drawer patches its buffer in place).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "game/stage/tests/plain_voxel_cube.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

using engine::Vector3;
using instancing::InstanceEntry;
using stage_testing::StageFixture;

struct Scenario {
  Vector3Int size;
  float scale;
  float storedProgress;
  int frames;
  unsigned seed;
};

void PrintTo(const Scenario& s, std::ostream* out) {
  *out << s.size.x << "x" << s.size.y << "x" << s.size.z << " stored " << s.storedProgress << " seed " << s.seed;
}

class VoxelCubeDifferentialTest : public StageFixture, public ::testing::WithParamInterface<Scenario> {
 protected:
  std::vector<InstanceEntry> SortedDrawn() const { return Sorted(DrawnEntries()); }
};

TEST_P(VoxelCubeDifferentialTest, MatchesThePlainCube) {
  const Scenario s = GetParam();
  std::mt19937 random(s.seed);
  auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };

  // Shooters on a ring around the grid at varied heights, as the army stands.
  std::vector<Vector3> shooters;
  for (int n = 0; n < 7; ++n) {
    const double angle = uniform(0, 2 * std::numbers::pi), radius = uniform(0.5, 2.0) * s.size.x * s.scale;
    shooters.push_back({static_cast<float>(radius * std::cos(angle)), static_cast<float>(uniform(-1, 3)),
                        static_cast<float>(radius * std::sin(angle))});
    AddShooter(shooters.back());
  }
  if (s.storedProgress > 0) User().SetStageProgress(s.storedProgress);
  const double voxels = static_cast<double>(s.size.x) * s.size.y * s.size.z;
  const double health = voxels * 3;  // three health per voxel

  VoxelCube& cube = AddCube();
  cube.Init(s.size, s.scale, health);
  PlainVoxelCube plain(s.size, s.scale, health);
  plain.Start(s.storedProgress, shooters);
  ASSERT_EQ(cube.VisibleCells(), plain.VisibleCells());
  ASSERT_EQ(cube.Health(), plain.Health());

  std::vector<std::pair<int, Vector3>> reported;
  cube.OnVoxelDestroy().Subscribe([&reported](int count, Vector3 at) { reported.push_back({count, at}); });
  engine::Handle<VoxelCube> alive(&cube);
  for (int frame = 1; frame <= s.frames && alive; ++frame) {
    const int hits = std::uniform_int_distribution<int>(0, 4)(random);
    for (int n = 0; n < hits; ++n) {
      const Vector3 from = shooters[std::uniform_int_distribution<std::size_t>(0, shooters.size() - 1)(random)];
      // Mostly under a voxel's health up to a few voxels', now and then nothing at all.
      const double damage = uniform(0, 1) < 0.05 ? 0 : uniform(0.3, 10.0);
      reported.clear();
      const bool wasAlive = plain.Health() > 0;
      const Vector3 landed = cube.DamageVoxel(damage, from, false);
      const PlainVoxelCube::Hit expected = plain.DamageVoxel(damage, from);
      ASSERT_EQ(landed, expected.position) << "frame " << frame;
      if (wasAlive) {
        ASSERT_EQ(reported, (std::vector<std::pair<int, Vector3>>{{expected.destroyed, expected.position}}));
      } else {
        ASSERT_TRUE(reported.empty());  // a dead cube reports nothing
      }
      ASSERT_EQ(cube.Health(), plain.Health());
    }
    Frame();
    const bool rebuilt = plain.Frame();
    if (!alive) break;
    ASSERT_EQ(cube.VisibleCells(), plain.VisibleCells()) << "frame " << frame;
    if (rebuilt || frame == 1) {
      if (plain.Entries().empty()) {
        ASSERT_FALSE(drawer->PositionBuffer()) << "frame " << frame;
      } else {
        ASSERT_EQ(SortedDrawn(), Sorted(plain.Entries())) << "frame " << frame;
      }
    }
  }
  EXPECT_EQ(static_cast<bool>(alive), plain.Health() > 0);
}

INSTANTIATE_TEST_SUITE_P(Grids, VoxelCubeDifferentialTest,
                         ::testing::Values(Scenario{{3, 3, 3}, 1.0f, 0.0f, 200, 1},
                                           Scenario{{6, 4, 5}, 0.3f, 0.0f, 400, 2},
                                           Scenario{{12, 9, 7}, 0.2f, 0.35f, 600, 3},
                                           Scenario{{20, 20, 20}, 0.15f, 0.0f, 600, 4},
                                           Scenario{{24, 18, 70}, 0.1f, 0.2f, 400, 5},
                                           Scenario{{65, 3, 1}, 1.0f, 0.6f, 200, 6}));

}  // namespace
