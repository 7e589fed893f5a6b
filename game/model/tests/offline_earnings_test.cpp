// Offline earnings across runs of the game on one data folder: what an absence at start and a
// return from the background pay, the cap at the upgrade's minutes, the dates that pay nothing,
// the credit that waits across a quit and is paid once, and damaged values in the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/core/time.h"
#include "game/model/game_config.h"
#include "game/model/offline_earnings.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"

namespace org::vandrel::corvath {
namespace {

using pellmoor::controllers::UserDataController;

constexpr double START = engine::Time::SIMULATED_CALENDAR_START;
constexpr float FRAME = 1.0f / 60;
// 100 coins in 10 s of play.
constexpr double RATE = 10;
// The dates are some 1.8e9 seconds: sums of them are exact to a microsecond, not to the bit.
constexpr double COIN_TOLERANCE = 1e-3;

class OfflineEarningsTest : public ::testing::Test {
 protected:
  OfflineEarningsTest() : folder(engine::testing::FreshTempFolder()) {}
  ~OfflineEarningsTest() override {
    run.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // A run on the folder whose calendar begins at `calendarStart`, with the player's record and an
  // offline cap of 30 minutes at level 1 of "farm_offline", 15 more a level; `farmLevel` is set.
  void OpenRun(double calendarStart = START, int farmLevel = 1) {
    earnings = nullptr;
    run.reset();
    run = std::make_unique<engine::Engine>(engine::EngineSettings{.dataFolder = folder});
    run->GetTime().SetCalendarStart(calendarStart);
    auto config = std::make_shared<GameConfigData>();
    config->Offline = ValueSetting{.Start = 30, .Koef = 0.5, .IncreaseType = ::IncreaseType::KOEF};
    GameConfig::SetData(config);
    ParamsController& params = ParamsController::Instance();
    params.Init(ParamsSettings{{ParamSetting(ParamsController::PARAM_FARM_OFFLINE, "Offline", 0, "", {.Start = 1})}});
    while (params.At(0).Level() < farmLevel) params.At(0).IncLevel();
    UserDataController::Instance().Init();
  }
  // The offline earnings made and started, as the first game scene does.
  OfflineEarnings& StartEarnings() {
    earnings = &run->Scenes().CreateScene("Game").CreateObject("Offline").AddComponent<OfflineEarnings>();
    run->Step(FRAME);
    return *earnings;
  }
  // Seconds pass on the calendar with no frame: the program stands still in the background.
  void Freeze(double seconds) { run->GetTime().SetCalendarStart(run->GetTime().CalendarStart() + seconds); }
  double PendingCoins() const { return earnings->HasPending() ? earnings->Pending()->coins : 0; }
  static double Balance() { return UserDataController::Instance().Coins(); }

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> run;
  OfflineEarnings* earnings = nullptr;
};

struct StartCase {
  const char* name;
  double seenBeforeStart;  // negative: a date after the run's start
  int farmLevel;
  double creditedSeconds;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class OfflineStartTest : public OfflineEarningsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OfflineStartTest, TheTimeSinceLeavingPaysTheRateOfPlayUpToTheUpgradesMinutes) {
  const StartCase& c = GetParam();
  OpenRun(START, c.farmLevel);
  OfflineRecord::AddStage({.coins = 100, .seconds = 10});
  OfflineRecord::SetLastSeen(START - c.seenBeforeStart);
  StartEarnings();
  EXPECT_NEAR(PendingCoins(), c.creditedSeconds * RATE, COIN_TOLERANCE);
  if (earnings->HasPending()) {
    EXPECT_NEAR(earnings->Pending()->awaySeconds, c.seenBeforeStart, 1e-5);
  }
  // Nothing is paid before it is collected, and the date is used up either way: one from the
  // future cannot pay once the clock passes it.
  EXPECT_EQ(Balance(), 200);
  EXPECT_FALSE(OfflineRecord::LastSeen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineStartTest,
    ::testing::Values(StartCase{"TenMinutes", 600, 1, 600},
                      StartCase{"TwoHoursCutAtHalfAnHour", 7200, 1, 1800},
                      StartCase{"TwoHoursCutAtTheUpgradesHour", 7200, 3, 3600},
                      StartCase{"UnderAMinute", 59, 1, 0},
                      StartCase{"RecordFromTheFuture", -3600, 1, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct ResumeCase {
  const char* name;
  bool byPause;          // else by focus
  double frozenSeconds;  // away with no frame
  int playedSeconds;     // away while frames ran on (a desktop window behind another)
  double creditedSeconds;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class OfflineResumeTest : public OfflineEarningsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(OfflineResumeTest, AReturnFromTheBackgroundPaysOnlyTimeTheGameStoodStill) {
  const ResumeCase& c = GetParam();
  OpenRun();
  OfflineRecord::AddStage({.coins = 100, .seconds = 10});
  StartEarnings();
  ASSERT_FALSE(earnings->HasPending());

  c.byPause ? run->SetApplicationPaused(true) : run->SetApplicationFocused(false);
  Freeze(c.frozenSeconds);
  for (int i = 0; i < c.playedSeconds; ++i) run->Step(1);
  c.byPause ? run->SetApplicationPaused(false) : run->SetApplicationFocused(true);
  // The other half of the pair that phones send on return finds the date used up.
  c.byPause ? run->SetApplicationFocused(true) : run->SetApplicationPaused(false);
  EXPECT_NEAR(PendingCoins(), c.creditedSeconds * RATE, COIN_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineResumeTest,
    ::testing::Values(ResumeCase{"PausedTwoMinutes", true, 120, 0, 120},
                      ResumeCase{"FocusLostTwoMinutes", false, 120, 0, 120},
                      ResumeCase{"PausedUnderAMinute", true, 59, 0, 0},
                      ResumeCase{"RanOnOutOfFocus", false, 0, 120, 0}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(OfflineEarningsTest, ACreditLeftOpenWaitsAcrossAQuitAndIsPaidOnce) {
  OpenRun();
  OfflineRecord::AddStage({.coins = 100, .seconds = 10});
  OfflineRecord::SetLastSeen(START - 600);
  StartEarnings();
  ASSERT_NEAR(PendingCoins(), 600 * RATE, COIN_TOLERANCE);

  // Quit with the credit open; the next run's clock is before the quit, so it adds nothing.
  OpenRun(START);
  StartEarnings();
  EXPECT_NEAR(PendingCoins(), 600 * RATE, COIN_TOLERANCE);
  double paid = 0;
  earnings->OnCollected().Subscribe([&paid](double coins, double) { paid += coins; });
  EXPECT_TRUE(earnings->Collect(3));
  EXPECT_FALSE(earnings->Collect(1));
  EXPECT_NEAR(paid, 3 * 600 * RATE, COIN_TOLERANCE);
  EXPECT_NEAR(Balance(), 200 + paid, COIN_TOLERANCE);

  OpenRun(START);
  StartEarnings();
  EXPECT_FALSE(earnings->HasPending());
  EXPECT_NEAR(Balance(), 200 + paid, COIN_TOLERANCE);
}

TEST_F(OfflineEarningsTest, TheRateIsTakenOverTheLastStagesWon) {
  OpenRun();
  OfflineRecord::AddStage({.coins = 1000, .seconds = 1});  // pushed out by the three after it
  for (int i = 0; i < 3; ++i) OfflineRecord::AddStage({.coins = 20, .seconds = 2});
  OfflineRecord::AddStage({.coins = 1, .seconds = 0});  // no play time: not a stage
  EXPECT_EQ(OfflineRecord::CoinsPerSecond(), 10);
}

TEST_F(OfflineEarningsTest, DamagedValuesInTheStoreReadAsAbsent) {
  for (const char* bad : {"", "abc", "-5", "nan", "inf", "1e999", "12 34"}) {
    OpenRun();
    engine::KeyValueStore& store = run->Store();
    store.SetString(OfflineRecord::RECENT_STAGES_KEY, std::string("100 10 ") + bad + " 10");
    store.SetString(OfflineRecord::LAST_SEEN_KEY, bad);
    store.SetString(OfflineRecord::PENDING_COINS_KEY, bad);
    StartEarnings();
    EXPECT_FALSE(earnings->HasPending()) << bad;
    EXPECT_EQ(OfflineRecord::CoinsPerSecond(), 0) << bad;
  }
}

}  // namespace
}  // namespace org::vandrel::corvath
