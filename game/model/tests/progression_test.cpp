// The level bar's steps, the location by stage, and the game's one-time start-up.

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/updater.h"
#include "game/model/app_data_init.h"
#include "game/model/game_config.h"
#include "game/model/level_controller.h"
#include "game/model/locations_controller.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {
namespace {

using pellmoor::controllers::UserDataController;

// The locations are default-made, since these tests depend on how many there are and not on what
// they contain.
std::shared_ptr<GameConfigData> ConfigWithLocations(int count) {
  auto data = std::make_shared<GameConfigData>();
  for (int i = 0; i < count; ++i) data->Locations.push_back(LocationConfig{});
  return data;
}

// The base class has built the engine and scene by the time this constructor runs, so each test
// starts with an Updater in the scene and the user data initialised.
class ProgressionTest : public engine::testing::EngineFixture {
 protected:
  ProgressionTest() {
    scene.CreateObject("Updater").AddComponent<framework::Updater>();
    UserDataController::Instance().Init();
  }
  // Runs frames of exactly one step's time and counts the steps the bar reported.
  int StepsUntilFull(std::vector<float>& reports) {
    // The limit of 10000 frames lies well above the longest expected run, 4001, so a bar that
    // stalls fails the count instead of looping forever.
    for (int frame = 0; frame < 10000 && (reports.empty() || reports.back() < 1); ++frame) Frame(LevelController::STEP_DELAY);
    return static_cast<int>(reports.size());
  }
};

TEST_F(ProgressionTest, BarFillsInFloatStepsAndStopsWhenFull) {
  // At level 1 a step is (1 - 1/110) * 0.005, about 0.00495, and 1 / 0.00495 is about 201.8, so
  // step 202 fills the bar. At 105 that formula would need 4400 steps, at 110 it gives zero and at
  // 500 a negative step; the shared 4001 shows that steps stop shrinking.
  const std::pair<int, int> levelsAndSteps[] = {{1, 202}, {105, 4001}, {110, 4001}, {500, 4001}};
  for (auto [level, steps] : levelsAndSteps) {
    UserDataController::Instance().ResetAll();
    for (int i = 1; i < level; ++i) UserDataController::Instance().IncLevel();
    // A new controller for each level, so every count starts from an empty bar.
    LevelController controller;
    std::vector<float> reports;
    controller.OnUpdateLevelProgress().Subscribe([&reports](float fill) { reports.push_back(fill); });
    EXPECT_EQ(StepsUntilFull(reports), steps) << "level " << level;
    EXPECT_EQ(reports.back(), 1.0f);
    Frame(1.0f);
    EXPECT_EQ(static_cast<int>(reports.size()), steps);  // full: nothing more is scheduled
  }
}

TEST_F(ProgressionTest, LevelUpRestartsTheBarWithOneStepPending) {
  LevelController& controller = LevelController::Instance();
  std::vector<float> reports;
  controller.OnUpdateLevelProgress().Subscribe([&reports](float fill) { reports.push_back(fill); });
  Frame(0.1f);
  Frame(0.05f);
  controller.IncLevel();
  EXPECT_EQ(UserDataController::Instance().Level(), 2);
  EXPECT_EQ(controller.Progress(), 0);
  // Drops everything reported up to and including the level-up, so reports[0] is the first step at
  // level 2: 108/110 * 0.005, about 0.00491.
  reports.clear();
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(reports.size(), 2u);  // one chain of steps, not two
  EXPECT_FLOAT_EQ(reports[0], (1 - 2 / 110.0f) * 0.005f);
}

TEST_F(ProgressionTest, LocationFollowsTheStage) {
  GameConfig::SetData(ConfigWithLocations(3));
  // These pairs fit stage / 2 without the remainder, wrapped at the 3 locations: stage 5 gives 2,
  // and stage 6 gives 3, which wraps to 0.
  const std::pair<int, int> stagesAndLocations[] = {{1, 0}, {2, 1}, {3, 1}, {5, 2}, {6, 0}};
  for (auto [stage, location] : stagesAndLocations) {
    UserDataController::Instance().SetStage(stage);
    // Init has to follow SetStage, as it works out the location from the current stage.
    LocationsController::Instance().Init();
    EXPECT_EQ(LocationsController::Instance().CurrentLocationIndex(), location) << "stage " << stage;
  }
  // The loop ended at location 0, so three calls go to 1, 2 and back to 0. Subscribing only now
  // keeps the Init calls above out of the count.
  int changes = 0;
  LocationsController::Instance().OnChangeLocation().Subscribe([&changes] { ++changes; });
  LocationsController::Instance().NextLocation();
  EXPECT_EQ(LocationsController::Instance().CurrentLocationIndex(), 1);
  LocationsController::Instance().NextLocation();
  LocationsController::Instance().NextLocation();
  EXPECT_EQ(LocationsController::Instance().CurrentLocationIndex(), 0);
  EXPECT_EQ(changes, 3);
}

TEST_F(ProgressionTest, StartUpRunsOnceAndALaterCopyRemovesItself) {
  ParamsSettings settings;
  settings.Settings.emplace_back("army", "Army", 0, "", ValueSetting{.Start = 10});
  scene.CreateObject("Init").AddComponent<AppDataInit>(ConfigWithLocations(2), settings);
  EXPECT_EQ(ParamsController::Instance().Count(), 1u);
  EXPECT_EQ(UserDataController::Instance().Coins(), 200);
  ParamsController::Instance().GetParam("army")->IncLevel();

  engine::GameObject& copy = scene.CreateObject("Init again");
  // The copy gets a different configuration, 5 locations and no settings, so a second start-up
  // would show in the checks below.
  copy.AddComponent<AppDataInit>(ConfigWithLocations(5), ParamsSettings{});
  // The copy is looked for only after a frame has run, which gives its removal time to take
  // effect.
  Frame();
  EXPECT_EQ(scene.FindRoot("Init again"), nullptr);
  EXPECT_EQ(ParamsController::Instance().GetParam("army")->Level(), 2);  // not initialised again
  EXPECT_EQ(GameConfig::Locations().size(), 2u);
}

}  // namespace
}  // namespace org::vandrel::corvath
