// Long play: ten hours of game time from a new player stay finite and keep winning stages, and a
// player at the far end of every curve (where they would pass the largest double) still wins.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "engine/core/file_io.h"
#include "engine/core/tests/engine_fixture.h"
#include "game/model/params_file.h"
#include "game/model/user_data_record.h"
#include "game/model/value_setting.h"

namespace corvath {
namespace {

using org::vandrel::corvath::ParamsFile;
using org::vandrel::framework::services::SaveRecord;
using org::vandrel::pellmoor::models::UserData;

struct StageLine {
  std::string text;
  double gameSeconds;  // when it was written
};

// Collects the lines of a run with the game time at which each one ends.
class LineClock : public std::streambuf {
 public:
  explicit LineClock(const engine::Time& time) : _time(time) {}
  std::vector<StageLine> lines;

 protected:
  int overflow(int c) override {
    if (c == '\n') {
      lines.push_back({_line, _time.TimeSinceStart()});
      _line.clear();
    } else if (c != traits_type::eof()) {
      _line += static_cast<char>(c);
    }
    return c;
  }

 private:
  const engine::Time& _time;
  std::string _line;
};

// Every number of a line is finite: no "Infinity", no "NaN", nothing beyond a double.
bool AllNumbersFinite(const std::string& line) {
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && !std::isfinite(value)) return false;
  }
  return true;
}

int StageOf(const std::string& line) { return line.rfind("stage ", 0) == 0 ? std::atoi(line.c_str() + 6) : -1; }

class SoakTest : public ::testing::Test {
 protected:
  ~SoakTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  std::vector<StageLine> Play(const HeadlessSettings& settings, HeadlessResult& result) {
    engine::Engine engine({.dataFolder = dataFolder, .seed = 11});
    engine::Result<std::shared_ptr<GameContent>> game = LoadGame(engine);
    EXPECT_TRUE(game.Ok()) << game.Error();
    LineClock clock(engine.GetTime());
    std::ostream out(&clock);
    result = PlayHeadless(engine, settings, out);
    return clock.lines;
  }

  std::filesystem::path dataFolder = engine::testing::FreshTempFolder();
};

// Ten hours of play, at a coarse frame time so that the test takes minutes rather than an hour.
TEST_F(SoakTest, TenHoursOfPlayStayFiniteAndKeepWinning) {
  constexpr double HOURS = 10;
  // Winning gets slower as the stages grow, but an hour without a win means that play is stuck.
  constexpr double LONGEST_STAGE = 3600;
  HeadlessResult result;
  const std::vector<StageLine> lines =
      Play({.seconds = HOURS * 3600, .stages = 1000000, .frameTime = 0.25f}, result);
  ASSERT_GE(lines.size(), 100u) << "stages won in ten hours";
  EXPECT_GE(result.gameSeconds, HOURS * 3600 - 1);
  double previousWin = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const StageLine& line = lines[i];
    ASSERT_EQ(StageOf(line.text), static_cast<int>(i) + 1) << line.text;
    ASSERT_TRUE(AllNumbersFinite(line.text)) << line.text;
    ASSERT_LT(line.gameSeconds - previousWin, LONGEST_STAGE) << line.text;
    previousWin = line.gameSeconds;
  }
  EXPECT_LT(result.gameSeconds - previousWin, LONGEST_STAGE) << "the last hour won nothing";
}

// Stage 4255 with damage and earning far up: cube health, damage, prices and coins per voxel all
// stand at the curves' ceiling (past the largest double without it), and stages are still won.
TEST_F(SoakTest, AtTheCeilingOfEveryCurveStagesAreStillWon) {
  constexpr int FAR_LEVEL = 4200;
  ASSERT_TRUE(engine::WriteFileAtomically(dataFolder / "User.dat",
                                          SaveRecord<UserData>::Encode(UserData::FromValues(0, 50, 4255, 0)))
                  .Ok());
  ASSERT_TRUE(engine::WriteFileAtomically(dataFolder / "Params.dat",
                                          SaveRecord<ParamsFile>::Encode(ParamsFile::Grown(
                                              {{"army", 15}, {"damage", FAR_LEVEL}, {"speed", 41},
                                               {"farm_offline", 47}, {"earning", FAR_LEVEL}})))
                  .Ok());
  HeadlessResult result;
  const std::vector<StageLine> lines = Play({.seconds = 600, .stages = 3}, result);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(StageOf(lines[i].text), 4255 + static_cast<int>(i)) << lines[i].text;
    EXPECT_TRUE(AllNumbersFinite(lines[i].text)) << lines[i].text;
  }
  // The first stage paid coins of the ceiling's size, and they add up without overflowing.
  const std::string& first = lines.front().text;
  const std::size_t coins = first.find(" coins ");
  ASSERT_NE(coins, std::string::npos);
  EXPECT_GE(std::strtod(first.c_str() + coins + 7, nullptr), ValueSetting::MAX_VALUE) << first;
}

}  // namespace
}  // namespace corvath
