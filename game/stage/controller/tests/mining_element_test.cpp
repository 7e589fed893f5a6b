#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/stage/controller/mining_element_templates.h"
#include "game/stage/controller/tests/stage_fixture.h"

namespace stage_testing {
namespace {

using ::testing::HasSubstr;

class MiningElementTest : public StageFixture {};

TEST_F(MiningElementTest, BoxScaleAndKoefSizeTheGridAndTheStageArmsIt) {
  AddElement("Box", {2, 3, 2}, /*koefSize=*/5);
  UserDataController::Instance().SetStage(4);
  Stage& stage = BuildStage();
  EXPECT_EQ(cube->Size(), (Vector3Int{10, 15, 10}));
  EXPECT_DOUBLE_EQ(cube->MaxHealth(), GameConfig::CubeHealth().GetValue(4));
  const std::optional<VoxelData> corner = cube->GetVoxel({0, 0, 0});
  ASSERT_TRUE(corner.has_value());
  EXPECT_FLOAT_EQ(corner->Scale, 0.2f);
  ASSERT_NE(stage.GetMiningElement(), nullptr);
  EXPECT_FALSE(stage.GetMiningElement()->Owner().Child(0).ActiveSelf()) << "the size box is hidden";
}

TEST_F(MiningElementTest, WithoutACubeTheErrorIsLoggedAndTheBoxStillHidden) {
  AddElement("Box", {2, 2, 2});
  Stage& stage = BuildStage(/*withCube=*/false);
  EXPECT_THAT(errors, ::testing::Contains(HasSubstr("Not find voxel cube in scene")));
  ASSERT_NE(stage.GetMiningElement(), nullptr);
  EXPECT_FALSE(stage.GetMiningElement()->Owner().Child(0).ActiveSelf());
}

TEST_F(MiningElementTest, ShippedElementsGiveTheirGridsAndFitTheRing) {
  engine::Result<GameConfigData> shipped = engine.GetAssets().Load<GameConfigData>(GameConfigData::ASSET_PATH);
  ASSERT_TRUE(shipped.Ok()) << shipped.Error();
  engine::Result<std::vector<std::string>> registered = RegisterMiningElementTemplates(engine, shipped->MiningElements);
  ASSERT_TRUE(registered.Ok()) << registered.Error();
  ASSERT_GE(registered->size(), 5u);
  int smallestSide = 1000, largestSide = 0;
  for (std::size_t i = 0; i < registered->size(); ++i) {
    configData->MiningElements = shipped->MiningElements;
    UserDataController::Instance().SetStage(static_cast<int>(i) + 1);
    Stage& stage = BuildStage();
    const Vector3Int size = cube->Size();
    smallestSide = std::min({smallestSide, size.x, size.y, size.z});
    largestSide = std::max({largestSide, size.x, size.y, size.z});
    const double voxels = static_cast<double>(size.x) * size.y * size.z;
    EXPECT_GT(voxels, 500) << (*registered)[i];
    EXPECT_LT(voxels, 3000) << (*registered)[i] << ": coins per stage are balanced for about a thousand voxels";
    // The ring stands clear of the object's corners.
    const float edge = cube->GetVoxel({0, 0, 0})->Scale;
    const float halfDiagonal = 0.5f * edge * std::hypot(static_cast<float>(size.x), static_cast<float>(size.z));
    EXPECT_GT(army->Radius(), halfDiagonal + 1) << (*registered)[i];
    stage.Owner().Destroy();
    cube->Owner().Destroy();
    ground->Destroy();
    camera->Owner().Destroy();
    fireworks.clear();
    Frame();
  }
  EXPECT_LE(smallestSide, 6);
  EXPECT_GE(largestSide, 60);
}

TEST_F(MiningElementTest, BrokenElementFileNamesItsField) {
  engine::Result<std::vector<std::string>> missing = RegisterMiningElementTemplates(engine, {"Cube", "NoSuchElement"});
  ASSERT_FALSE(missing.Ok());
  EXPECT_THAT(missing.Error(), HasSubstr("NoSuchElement.json"));
  EXPECT_FALSE(engine.GetTemplates().Contains("MiningElements/Cube")) << "nothing is registered from a broken list";
}

}  // namespace
}  // namespace stage_testing
