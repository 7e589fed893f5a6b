// The voxel cube's rules: health spread over the grid, visibility and its cadence, where hits
// land and what they report, the replay of stored progress, and the end of the cube.

#include <gtest/gtest.h>

#include <vector>

#include "game/stage/tests/stage_fixture.h"

namespace {

using engine::Vector3;
using stage_testing::StageFixture;

class VoxelCubeTest : public StageFixture {};

std::vector<Vector3Int> AllCells(Vector3Int size) {
  std::vector<Vector3Int> cells;
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j)
      for (int k = 0; k < size.z; ++k) cells.push_back({i, j, k});
  return cells;
}

TEST_F(VoxelCubeTest, EveryVoxelOfATwoByTwoByTwoGridIsVisibleWithAnEighthOfTheHealth) {
  VoxelCube& cube = AddCube();
  cube.Init({2, 2, 2}, 0.5f, 80);

  EXPECT_EQ(cube.VisibleCells(), AllCells({2, 2, 2}));
  for (Vector3Int cell : AllCells({2, 2, 2})) {
    SCOPED_TRACE(::testing::PrintToString(cell));
    ASSERT_TRUE(cube.GetVoxel(cell));
    EXPECT_TRUE(cube.GetVoxel(cell)->IsVisible);
    EXPECT_DOUBLE_EQ(cube.GetVoxel(cell)->Health, 10);
    EXPECT_EQ(cube.GetVoxel(cell)->Scale, 0.5f);
  }
  // (x·0.5 − i, j, z·0.5 − k) · scale: cell [0, 0, 0] at the +x, +z corner, rising from 0.
  EXPECT_EQ(cube.GetVoxel({0, 0, 0})->Position, (Vector3{0.5f, 0, 0.5f}));
  EXPECT_EQ(cube.GetVoxel({1, 1, 1})->Position, (Vector3{0, 0.5f, 0}));
  EXPECT_TRUE(cube.IsAlive());
  EXPECT_EQ(cube.Progress(), 0.0f);
}

TEST_F(VoxelCubeTest, AnUncoveredVoxelBecomesHittableAtTheNextVisibilityPassOnly) {
  VoxelCube& cube = AddCube();
  cube.Init({3, 3, 3}, 1, 27);
  const Vector3Int centre{1, 1, 1};
  EXPECT_EQ(cube.VisibleCellCount(), 26u);
  EXPECT_FALSE(cube.GetVoxel(centre)->IsVisible);

  Frame();  // the cube starts: the next pass is 10 frames from now
  // From the centre's own height the voxels straight below and above score lowest; the one
  // below entered the list first.
  cube.DamageVoxel(1, cube.GetVoxel(centre)->Position, false);
  ASSERT_FALSE(cube.GetVoxel({1, 0, 1}));
  for (int frame = 2; frame < 10; ++frame) {
    Frame();
    ASSERT_FALSE(cube.GetVoxel(centre)->IsVisible) << "frame " << frame;
    ASSERT_EQ(cube.VisibleCellCount(), 25u) << "frame " << frame;
  }
  Frame();
  EXPECT_TRUE(cube.GetVoxel(centre)->IsVisible);
  EXPECT_EQ(cube.VisibleCellCount(), 26u);
  EXPECT_EQ(cube.VisibleCells().back(), centre);
}

TEST_F(VoxelCubeTest, AHitTakesTheNearestVoxelsOneAfterAnotherAndReportsTheLast) {
  // A row of five voxels of health 10 at x = 2.5 … −1.5; the shooter stands beyond x = 2.5.
  struct Case {
    const char* name;
    double damage;
    int destroyed;
    int lastCell;
    double lastCellHealth;  // 0: destroyed
  };
  const Case cases[] = {
      {"exactly one voxel's health destroys it and stops", 10, 1, 0, 0},
      {"half a voxel's health destroys nothing", 5, 0, 0, 5},
      {"two and a half voxels' health", 25, 2, 2, 5},
  };
  const Vector3 shooter{10, 0, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoxelCube& cube = AddCube();
    cube.Init({5, 1, 1}, 1, 50);
    std::vector<std::pair<int, Vector3>> reported;
    cube.OnVoxelDestroy().Subscribe([&reported](int count, Vector3 at) { reported.push_back({count, at}); });
    const Vector3 expectedPosition{2.5f - static_cast<float>(c.lastCell), 0, 0.5f};

    EXPECT_EQ(cube.DamageVoxel(c.damage, shooter, false), expectedPosition);
    EXPECT_EQ(reported, (std::vector<std::pair<int, Vector3>>{{c.destroyed, expectedPosition}}));
    EXPECT_DOUBLE_EQ(cube.Health(), 50 - c.damage);
    if (c.lastCellHealth == 0) {
      EXPECT_FALSE(cube.GetVoxel({c.lastCell, 0, 0}));
    } else {
      EXPECT_DOUBLE_EQ(cube.GetVoxel({c.lastCell, 0, 0})->Health, c.lastCellHealth);
    }
    EXPECT_DOUBLE_EQ(cube.GetVoxel({c.lastCell + 1, 0, 0})->Health, 10);
    EXPECT_EQ(cube.VisibleCellCount(), 5u - c.destroyed);
    cube.Owner().Destroy();
  }
}

TEST_F(VoxelCubeTest, OnEqualScoresTheEarlierEntryIsHit) {
  VoxelCube& cube = AddCube();
  EXPECT_EQ(cube.GetNearVoxel({}), 0);  // nothing to choose from yet
  cube.Init({1, 1, 2}, 1, 2);  // voxels at z = 1 and z = 0, the shooter halfway
  EXPECT_EQ(cube.GetNearVoxel({0.5f, 0, 0.5f}), 0);
  EXPECT_EQ(cube.DamageVoxel(1, {0.5f, 0, 0.5f}, false), (Vector3{0.5f, 0, 1}));
}

TEST_F(VoxelCubeTest, LongListsAreSearchedAtEveryStepOfCountOver500) {
  // A row of n voxels, all visible; the shooter stands at cell `at`, whose neighbours score 1.
  struct Case {
    int count, at, expected;
  };
  const Case cases[] = {{800, 1, 1}, {999, 1, 1}, {1000, 1, 0}, {1000, 3, 2}, {1500, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " cells, shooter at " << c.at);
    VoxelCube& cube = AddCube();
    cube.Init({c.count, 1, 1}, 1, c.count);
    ASSERT_EQ(cube.VisibleCellCount(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(cube.GetNearVoxel({static_cast<float>(c.count) * 0.5f - static_cast<float>(c.at), 0, 0.5f}), c.expected);
    cube.Owner().Destroy();
  }
}

TEST_F(VoxelCubeTest, StoredProgressIsCarvedFromTheActiveShootersQuietly) {
  User().SetStageProgress(0.25f);
  for (Vector3 at : {Vector3{8, 0, 0}, Vector3{-8, 0, 0}, Vector3{0, 0, 8}, Vector3{0, 3, -8}}) AddShooter(at);
  AddShooter({5, 5, 5}).Owner().SetActive(false);  // an inactive soldier takes no part
  VoxelCube& cube = AddCube();
  int hits = 0, changes = 0;
  cube.OnVoxelDestroy().Subscribe([&hits](int, Vector3) { ++hits; });
  cube.OnChangeProgress().Subscribe([&changes] { ++changes; });

  cube.Init({4, 4, 4}, 1, 64);

  // Each of the four replay hits is 64 · 0.25 / 4 = 4 voxels' health.
  EXPECT_DOUBLE_EQ(cube.Health(), 48);
  EXPECT_EQ(cube.Grid()->VoxelCount(), 48u);
  EXPECT_FLOAT_EQ(cube.Progress(), 0.25f);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(User().StageProgress(), 0.25f);
  // The replay's list of every cell is gone; what is left is what can really be seen.
  std::vector<Vector3Int> seen;
  for (Vector3Int cell : AllCells({4, 4, 4}))
    if (cube.GetVoxel(cell) && cube.GetVoxel(cell)->IsVisible) seen.push_back(cell);
  EXPECT_EQ(cube.VisibleCells(), seen);
  EXPECT_GT(seen.size(), 56u - 16u);  // holes in the shell uncover voxels inside
}

TEST_F(VoxelCubeTest, StoredProgressWithoutShootersLeavesTheCubeWhole) {
  User().SetStageProgress(0.5f);
  VoxelCube& cube = AddCube();
  cube.Init({4, 4, 4}, 1, 64);
  EXPECT_DOUBLE_EQ(cube.Health(), 64);
  EXPECT_EQ(cube.Grid()->VoxelCount(), 64u);
  EXPECT_EQ(cube.VisibleCellCount(), 56u);
}

TEST_F(VoxelCubeTest, DamageThatFindsNoVoxelStillCountsAndTheLastHitEndsTheCube) {
  VoxelCube& cube = AddCube();
  cube.Init({3, 3, 3}, 1, 27);
  Frame();
  std::vector<std::pair<int, Vector3>> reported;
  std::vector<bool> markedAtChange;
  cube.OnVoxelDestroy().Subscribe([&reported](int count, Vector3 at) { reported.push_back({count, at}); });
  cube.OnChangeProgress().Subscribe([&] { markedAtChange.push_back(cube.Owner().IsDestroyRequested()); });

  cube.DamageVoxel(26, {20, 0, 0}, false);  // the whole shell; the centre is not listed yet
  ASSERT_EQ(reported.back().first, 26);
  EXPECT_EQ(cube.DamageVoxel(0.5, {20, 0, 0}, false), Vector3{});
  EXPECT_EQ(reported.back(), (std::pair<int, Vector3>{0, {}}));
  EXPECT_DOUBLE_EQ(cube.Health(), 0.5);
  EXPECT_TRUE(cube.IsAlive());

  EXPECT_EQ(cube.DamageVoxel(0.75, {20, 0, 0}, false), Vector3{});
  EXPECT_FALSE(cube.IsAlive());
  EXPECT_EQ(markedAtChange, (std::vector<bool>{false, false, true}));
  EXPECT_GE(User().StageProgress(), 1.0f);

  EXPECT_EQ(cube.DamageVoxel(5, {20, 0, 0}, false), Vector3{});
  EXPECT_EQ(reported.size(), 3u);
  engine::Handle<VoxelCube> handle(&cube);
  Frame();
  EXPECT_FALSE(handle);
}

TEST_F(VoxelCubeTest, HitsAfterTheStageChangedDoNothing) {
  VoxelCube& cube = AddCube();
  cube.Init({2, 2, 2}, 1, 8);
  int events = 0;
  cube.OnVoxelDestroy().Subscribe([&events](int, Vector3) { ++events; });
  cube.OnChangeProgress().Subscribe([&events] { ++events; });
  User().SetStage(2);

  EXPECT_EQ(cube.DamageVoxel(3, {5, 0, 5}, false), Vector3{});
  EXPECT_DOUBLE_EQ(cube.Health(), 8);
  EXPECT_EQ(cube.VisibleCellCount(), 8u);
  EXPECT_EQ(events, 0);
}

TEST_F(VoxelCubeTest, AGridThatCannotBeBuiltLeavesACubeWithNothingToHit) {
  for (Vector3Int size : {Vector3Int{0, 3, 3}, Vector3Int{-2, 3, 3}, Vector3Int{100000, 100000, 100000}}) {
    SCOPED_TRACE(::testing::PrintToString(size));
    VoxelCube& cube = AddCube();
    cube.Init(size, 1, 10);
    EXPECT_EQ(cube.VisibleCellCount(), 0u);
    EXPECT_EQ(cube.DamageVoxel(4, {}, false), Vector3{});
    EXPECT_DOUBLE_EQ(cube.Health(), 6);
    cube.Owner().Destroy();
  }
  EXPECT_EQ(errors.size(), 1u);  // only the oversized grid is a fault worth a line
  Frame();
}

}  // namespace
