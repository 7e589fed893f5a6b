/*
 * Plays the game without a window, through PlayHeadless or by stepping the engine directly, and
 * checks the lines it prints and the game state it leaves. The tests pass state between runs
 * through a data folder: each Run builds a new engine on the same folder, so a second Run in one
 * test acts as a restart of the program with the earlier save. Tests that need objects from the
 * scene hand Run a callback, which is called after play ends and before that engine is destroyed.
 * Tests that need their own ad network or assets build the engine themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "app/platform_stand_ins.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/army/effects/ground.h"
#include "game/army/players_spawner.h"
#include "game/army/tap_shoot.h"
#include "game/model/game_config.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/stage.h"
#include "game/stage/voxel_cube.h"

namespace corvath {
namespace {

using org::vandrel::pellmoor::controllers::UserDataController;
using ::testing::MatchesRegex;

class HeadlessPlayTest : public ::testing::Test {
 protected:
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  ~HeadlessPlayTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  // One run of the program on the shared data folder; returns its lines.
  std::vector<std::string> Run(const HeadlessSettings& settings, HeadlessResult* result = nullptr,
                               std::function<void(engine::Engine&)> atEnd = {}) {
    // The engine is declared before the game content, so the content is released first when the
    // run ends. The fixed seed keeps runs comparable.
    engine::Engine engine({.dataFolder = dataFolder, .seed = 7});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    EXPECT_TRUE(game.Ok()) << game.Error();
    std::ostringstream out;
    const HeadlessResult played = PlayHeadless(engine, settings, out);
    if (result) *result = played;
    // Pointers found here die with the engine at the end of Run, so callbacks copy out the plain
    // values they want to compare later.
    if (atEnd) atEnd(engine);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // GoogleTest makes a new fixture object for every test, so saves carry over between runs of one
  // test but not between tests.
  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

TEST_F(HeadlessPlayTest, PlaysStagesInARowAndPrintsOneLineEach) {
  HeadlessResult result;
  const std::vector<std::string> lines = Run({.seconds = 600, .stages = 3}, &result);
  // Fatal, because the checks below index the lines up to lines[2].
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_THAT(lines[i], MatchesRegex("stage " + std::to_string(i + 1) +
                                       " time [0-9]+\\.[0-9] s coins [0-9]+ level [0-9]+ levels army [0-9]+ .*"));
  EXPECT_EQ(result.stagesWon, 3);
  // The first stage takes about half a minute with the starting upgrades.
  const double firstStage = std::stod(lines[0].substr(lines[0].find("time ") + 5));
  EXPECT_GT(firstStage, 15);
  EXPECT_LT(firstStage, 45);
  // All four upgrades still at 1 by the third line would mean that nothing had been bought.
  EXPECT_THAT(lines[2], ::testing::Not(::testing::HasSubstr("levels army 1 damage 1 speed 1 earning 1")))
      << "coins were spent";
  // The spaces on both sides keep the pattern from matching a level such as 10, or the word
  // "levels".
  EXPECT_THAT(lines[2], ::testing::Not(::testing::HasSubstr(" level 1 "))) << "the full level bar was tapped";
}

TEST_F(HeadlessPlayTest, AWatchingPlayerTakesVideosThroughTheButtons) {
  engine::Engine engine({.dataFolder = dataFolder, .seed = 7});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  ASSERT_TRUE(game.Ok()) << game.Error();
  platform::ads::AdNetworkSettings network = game.Value()->adNetwork;
  // With no video closed early, every one shown should earn its reward, which the equality at the
  // end relies on. The share has to be set before the network is installed.
  network.rewarded.closedEarlyShare = 0;
  InstallPlatform(engine, network, {});
  std::ostringstream out;
  const HeadlessResult result = PlayHeadless(engine, {.seconds = 600, .stages = 3, .watchVideos = true}, out);
  EXPECT_EQ(result.stagesWon, 3);
  ASSERT_TRUE(result.ads.has_value());
  EXPECT_GT(result.ads->videosRewarded, 0);
  EXPECT_EQ(result.ads->videosRewarded, result.ads->videosShown);
}

TEST_F(HeadlessPlayTest, AnAbsenceBeforeTheRunIsCollectedFirstAndTripledByAWatchedVideo) {
  // Without a stage won there is no rate of play to pay offline.
  EXPECT_THAT(Run({.seconds = 600, .stages = 1, .away = 3600}).front(),
              MatchesRegex("offline away 3600 s paid 0 coins 200"));
  // The save as it stands after the first win is copied, so the plain and the watched collection
  // start from the same coins and rate of play. Without the copy, the plain run would already have
  // moved the save on.
  const std::filesystem::path copy = engine::testing::FreshTempFolder();
  std::filesystem::copy(dataFolder, copy, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);

  const std::vector<std::string> lines = Run({.seconds = 600, .stages = 1, .away = 3600});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], MatchesRegex("offline away 3600 s paid [1-9][0-9]* coins [0-9]+"));
  EXPECT_THAT(lines[1], MatchesRegex("stage 2 .*"));
  const double plain = std::stod(lines[0].substr(lines[0].find("paid ") + 5));

  // Declared outside the block so the text outlives the engine, which has to be gone before its
  // folder is removed.
  std::ostringstream watched;
  {
    engine::Engine engine({.dataFolder = copy, .seed = 7});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    ASSERT_TRUE(game.Ok()) << game.Error();
    platform::ads::AdNetworkSettings network = game.Value()->adNetwork;
    // Every video loads and plays to its end.
    network.rewarded.fillRate = 1;
    network.rewarded.loadFailShare = network.rewarded.showFailShare = network.rewarded.closedEarlyShare = 0;
    InstallPlatform(engine, network, {});
    PlayHeadless(engine, {.seconds = 600, .stages = 1, .watchVideos = true, .away = 3600}, watched);
  }
  std::error_code ignored;
  std::filesystem::remove_all(copy, ignored);
  const std::string first = watched.str().substr(0, watched.str().find('\n'));
  ASSERT_THAT(first, MatchesRegex("offline away 3600 s paid [0-9]+ coins [0-9]+"));
  // Both amounts are printed as whole numbers, and tripling also triples the rounding of the plain
  // one. A true 10.4 prints as 10 and its triple 31.2 as 31, one away from 30; the tolerance of 2
  // covers this.
  EXPECT_NEAR(std::stod(first.substr(first.find("paid ") + 5)), 3 * plain, 2);
}

TEST_F(HeadlessPlayTest, ARestartContinuesTheSavedStageWithItsHoleReplayed) {
  Run({.seconds = 600, .stages = 1});
  // Stop in the middle of stage 2.
  float progressAtStop = 0;
  // Twelve seconds is shorter than the least time the first stage is expected to take, so the run
  // ends with the stage unfinished and its progress above zero.
  Run({.seconds = 12, .stages = 1}, nullptr,
      [&](engine::Engine&) { progressAtStop = UserDataController::Instance().StageProgress(); });
  ASSERT_GT(progressAtStop, 0.05f);

  int stageAfterRestart = 0;
  // These starting values fail the checks below if no cube is found: with progress above 0.05 the
  // bound is under 0.97, and a share of 1 exceeds it.
  double healthShare = 1;
  std::size_t visible = 0;
  Run({.seconds = 3, .stages = 1}, nullptr, [&](engine::Engine& engine) {
    stageAfterRestart = UserDataController::Instance().Stage();
    if (VoxelCube* cube = engine.FindObjectOfType<VoxelCube>()) {
      healthShare = cube->Health() / cube->MaxHealth();
      visible = cube->VisibleCellCount();
    }
  });
  EXPECT_EQ(stageAfterRestart, 2);
  // With a stored progress of 0.30 the share must be under 0.72. Only an upper bound is checked,
  // since the three seconds of play can lower the health further.
  EXPECT_LT(healthShare, 1 - progressAtStop + 0.02) << "the stored share is carved out at start";
  EXPECT_GT(visible, 0u);
}

TEST_F(HeadlessPlayTest, TheNextStageShowsItsOwnLocation) {
  engine::Color groundColor, expected;
  Run({.seconds = 600, .stages = 1}, nullptr, [&](engine::Engine& engine) {
    // Stage 1 was collected; let the loader bring in stage 2, which is in the second location.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);
    // A fatal assertion in a callback leaves only the callback; the test body goes on after Run.
    ASSERT_EQ(UserDataController::Instance().Stage(), 2);
    Ground* ground = engine.FindObjectOfType<Ground>();
    ASSERT_NE(ground, nullptr);
    groundColor = ground->Owner().GetComponent<engine::render::MeshRenderer>()->SharedMaterial()->GetColor("_Color");
    expected = GameConfig::Locations().at(1).GroundColor + LocationConfig::AddedColor;
  });
  EXPECT_NEAR(groundColor.r, expected.r, 1e-5);
  EXPECT_NEAR(groundColor.g, expected.g, 1e-5);
  EXPECT_NEAR(groundColor.b, expected.b, 1e-5);
}

TEST_F(HeadlessPlayTest, TapsFireAVisibleSoldier) {
  Run({.seconds = 3, .stages = 1}, nullptr, [&](engine::Engine& engine) {
    TapShoot* tap = engine.FindObjectOfType<TapShoot>();
    PlayersSpawner* ring = engine.FindObjectOfType<PlayersSpawner>();
    ASSERT_TRUE(tap && ring && ring->Player(0));
    ASSERT_NE(tap->GetUnit(), nullptr);
    EXPECT_TRUE(tap->GetUnit()->Owner().ActiveInHierarchy());
    EXPECT_EQ(&tap->GetUnit()->Owner(), ring->Player(0)) << "the extra soldier is still locked at level 1";
    // A tap in the middle of the screen goes through the see-through main menu to the tap area.
    const std::size_t idle = tap->IdleMarkerCount();
    const engine::Vector2 middle{engine.App().screenWidth * 0.5f, engine.App().screenHeight * 0.5f};
    // Press and release go into separate frames, so the game sees the pointer held for one step.
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, middle, 0});
    engine.Step(1.0f / 60);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, middle, 0});
    engine.Step(1.0f / 60);
    // The 1 is added on the left because the counts are unsigned: idle - 1 would wrap round if
    // idle were 0.
    EXPECT_EQ(tap->IdleMarkerCount() + 1, idle) << "a marker shows under the finger";
  });
}

TEST_F(HeadlessPlayTest, ABrokenAssetStopsLoadingWithItsFileNamed) {
  const std::filesystem::path assets = engine::testing::FreshTempFolder();
  // A temporary engine is made just to ask where the assets are, and is gone by the end of the
  // statement. Working on a copy leaves the real assets untouched.
  std::filesystem::copy(engine::Engine({.dataFolder = dataFolder}).GetAssets().Root(), assets,
                        std::filesystem::copy_options::recursive);
  // The unnamed stream closes at the end of this statement, so the file is fully written before
  // LoadGame reads it. The size it holds has x and y but no z.
  std::ofstream(assets / "MiningElements" / "Tower.json") << R"({"OutCubes": {"x": 1, "y": 1}})";
  engine::Engine engine({.dataFolder = dataFolder, .assetsFolder = assets});
  engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
  ASSERT_FALSE(game.Ok());
  EXPECT_THAT(game.Error(), ::testing::AllOf(::testing::HasSubstr("Tower.json"), ::testing::HasSubstr("z")));
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace corvath
