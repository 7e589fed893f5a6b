// The balance simulation: the shipped configuration keeps the pacing targets for the no-ads
// player over 500 stages, and a seeded run, videos and taps included, repeats exactly.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/balance.h"
#include "engine/core/tests/engine_fixture.h"

namespace corvath {
namespace {

constexpr int STAGES = 500;
constexpr double FIRST_STAGE_MIN = 20, FIRST_STAGE_MAX = 40;
constexpr double FIRST_PURCHASE_MAX = 20;
constexpr double STAGE_MIN = 8, STAGE_MAX = 120;
constexpr double EARLY_PLAY = 600, EARLY_PURCHASE_GAP_MAX = 90;

BalanceSettings Settings(int stages) {
  // The run removes its folder when it ends.
  return {.stages = stages, .dataFolder = engine::testing::FreshTempFolder()};
}

TEST(BalanceTest, TheNoAdsPlayerKeepsThePacingTargetsOver500Stages) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "500 stages take many minutes under node; the native builds play them";
#elif defined(__SANITIZE_ADDRESS__)
  // The same numbers as the plain build, at six times its cost; the short repeat run below keeps
  // the simulation's code under the sanitizers.
  GTEST_SKIP() << "500 stages take minutes under the sanitizers; the plain debug build plays them";
#endif
  const BalanceRun run = PlayBalance(BalancePlayers().front(), Settings(STAGES));
  ASSERT_EQ(run.player.name, "no_ads");
  ASSERT_EQ(run.stages.size(), static_cast<std::size_t>(STAGES));
  EXPECT_GE(run.stages.front().seconds, FIRST_STAGE_MIN);
  EXPECT_LE(run.stages.front().seconds, FIRST_STAGE_MAX);
  EXPECT_GE(run.firstPurchaseAt, 0);
  EXPECT_LE(run.firstPurchaseAt, FIRST_PURCHASE_MAX);
  for (const StageRecord& stage : run.stages) {
    ASSERT_EQ(stage.stage, static_cast<int>(&stage - run.stages.data()) + 1);
    EXPECT_GE(stage.seconds, STAGE_MIN) << "stage " << stage.stage;
    EXPECT_LE(stage.seconds, STAGE_MAX) << "stage " << stage.stage;
    if (stage.startedAt < EARLY_PLAY) {
      EXPECT_LE(stage.longestPurchaseGap, EARLY_PURCHASE_GAP_MAX) << "stage " << stage.stage;
    }
  }
}

TEST(BalanceTest, ASeededRunOfEveryPlayerRepeatsRowForRow) {
  constexpr int SHORT = 6;
  std::string first, second;
  for (std::string* csv : {&first, &second}) {
    std::vector<BalanceRun> runs;
    for (const BalancePlayer& player : BalancePlayers()) runs.push_back(PlayBalance(player, Settings(SHORT)));
    std::ostringstream out;
    WriteBalanceCsv(runs, out);
    *csv = out.str();
  }
  EXPECT_EQ(first, second);
  std::istringstream lines(first);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header,
            "player,stage,started_at_s,stage_s,coins_before,coins_after,coins_earned,purchases,longest_purchase_gap_s,"
            "level,army,damage,speed,farm_offline,earning");
  int rows = 0;
  for (std::string line; std::getline(lines, line);) ++rows;
  EXPECT_EQ(rows, SHORT * static_cast<int>(BalancePlayers().size()));
}

}  // namespace
}  // namespace corvath
