/*
 * Checks how an element's box, _koefSize and scale become the cube's grid and voxel edge, and
 * which element files are accepted. The scene tests build a whole stage and read the cube
 * afterwards; the range test feeds JSON straight to the config reader. Elements added through the
 * fixture bypass the file checks, which is how the clamping inside MiningElement::Start is
 * reached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "game/stage/controller/mining_element_templates.h"
#include "game/stage/controller/tests/stage_fixture.h"

namespace stage_testing {
namespace {

using ::testing::HasSubstr;

class MiningElementTest : public StageFixture {};

// A box of 2 x 3 x 2 at 5 voxels per unit gives 10 x 15 x 10, and the edge is 1 / 5 times the
// root's scale of 1, so 0.2. Stage 4 is set before the build because the element reads the stage
// number when it starts.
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

// The box is hidden after the cube lookup on either outcome, so a scene without a cube must not
// leave it visible.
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
  // Seeds that lie outside any permitted side, so the first element replaces both.
  int smallestSide = 1000, largestSide = 0;
  for (std::size_t i = 0; i < registered->size(); ++i) {
    // The fixture empties the configured list, so the shipped names are put back for Stage::Start
    // to choose from.
    configData->MiningElements = shipped->MiningElements;
    // Stages count from 1, so stage i + 1 selects name i, the same one that (*registered)[i]
    // reports in a failure.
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
    // Half the grid's diagonal seen from above, the farthest a corner gets from the centre. A 10 x
    // 10 footprint with edge 0.2 gives about 1.41, so the ring's radius would have to exceed 2.41.
    const float halfDiagonal = 0.5f * edge * std::hypot(static_cast<float>(size.x), static_cast<float>(size.z));
    EXPECT_GT(army->Radius(), halfDiagonal + 1) << (*registered)[i];
    // The old scene must be gone before the next round, since the element and the stage look the
    // cube up by type. The fireworks list is cleared because BuildStage appends to it, and the
    // frame lets the destruction take effect.
    stage.Owner().Destroy();
    cube->Owner().Destroy();
    ground->Destroy();
    camera->Owner().Destroy();
    fireworks.clear();
    Frame();
  }
  // The two bounds ask for variety in the shipped set: at least one side of 6 voxels or fewer and
  // one of 60 or more.
  EXPECT_LE(smallestSide, 6);
  EXPECT_GE(largestSide, 60);
}

// At one voxel per unit, 1e30 is clamped to MAX_GRID_SIDE while the sides of 2 and 3 stay as they
// are.
TEST_F(MiningElementTest, ABoxScaledInCodeKeepsTheGridWithinItsLimits) {
  AddElement("Huge", {1e30f, 2, 3});
  BuildStage();
  EXPECT_EQ(cube->Size(), (Vector3Int{MAX_GRID_SIDE, 2, 3}));
}

// The valid base gives a 10 x 10 x 10 grid, and each case changes a single value. A _koefSize of
// 1e-30 passes its own check as positive, then fails on the grid because floor(5e-30) is 0.
TEST(MiningElementConfigTest, RangesOfAnElementFile) {
  const nlohmann::json good = {{"OutCubes", {{"x", 5}, {"y", 5}, {"z", 5}}},
                               {"_koefSize", 2},
                               {"Scale", 1},
                               {"GroundDiametr", 18},
                               {"CameraField", 40},
                               {"VoxelColor", {{"r", 1}, {"g", 0.5}, {"b", 0.25}, {"a", 1}}}};
  const std::string grid = "field 'OutCubes': expected a grid of 1 to 256 voxels a side (OutCubes times _koefSize)";
  struct Case {
    const char* pointer;
    nlohmann::json value;
    std::string error;  // after "e.json: "; empty: accepted
  };
  const Case cases[] = {
      {"/OutCubes/x", 128, ""},                 // 256 voxels: the largest side
      {"/OutCubes/x", 128.5, grid},             // 257
      {"/OutCubes/y", 0.4, grid},               // no voxel at all
      {"/OutCubes/z", 1e30, grid},              // beyond an int, well within a float
      {"/OutCubes/z", 1e39, "field 'OutCubes.z': expected a number from -3.4e38 to 3.4e38"},  // beyond a float
      {"/_koefSize", 1e-30, grid},
      {"/_koefSize", 0, "field '_koefSize': expected a number above 0"},
      {"/Scale", -2, "field 'Scale': expected a number above 0"},
      {"/GroundDiametr", 0, "field 'GroundDiametr': expected a number above 0"},
      {"/CameraField", 180, "field 'CameraField': expected degrees below 180"},
      {"/OutCubes/x", "5", "field 'OutCubes.x': expected a number"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so no earlier change carries over.
    nlohmann::json element = good;
    element[nlohmann::json::json_pointer(c.pointer)] = c.value;
    const std::string error = engine::ReadRecord<MiningElementConfig>("e.json", element).Error();
    EXPECT_EQ(error, c.error.empty() ? "" : "e.json: " + c.error) << c.pointer << " = " << c.value.dump();
  }
}

TEST_F(MiningElementTest, BrokenElementFileNamesItsField) {
  // The good name comes first on purpose: registering while loading would leave "Cube" behind when
  // the second name fails.
  engine::Result<std::vector<std::string>> missing = RegisterMiningElementTemplates(engine, {"Cube", "NoSuchElement"});
  ASSERT_FALSE(missing.Ok());
  EXPECT_THAT(missing.Error(), HasSubstr("NoSuchElement.json"));
  EXPECT_FALSE(engine.GetTemplates().Contains("MiningElements/Cube")) << "nothing is registered from a broken list";
}

}  // namespace
}  // namespace stage_testing
