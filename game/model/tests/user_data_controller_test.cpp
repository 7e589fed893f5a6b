// The player record: defaults, stored changes, the order of events, the progress threshold, and
// values out of range in a loaded file or in play.

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/tests/engine_fixture.h"
#include "engine/core/file_io.h"
#include "game/model/user_data_controller.h"
#include "game/model/tests/saving_controller_fixture.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::pellmoor::controllers {
namespace {

using framework::services::ServiceSaveData;
using models::UserData;

using UserDataControllerTest = game_model_testing::SavingControllerFixture<UserDataController, UserData>;

// Without a record the getters still answer, with 0 coins and stage 1; the 200 coins appear only
// once Init has made one.
TEST_F(UserDataControllerTest, FirstRunStartsANewRecordWithoutAFile) {
  EXPECT_EQ(controller.Coins(), 0);  // no record yet
  EXPECT_EQ(controller.Stage(), 1);
  controller.Init();
  EXPECT_EQ(controller.Coins(), 200);
  EXPECT_EQ(controller.Level(), 1);
  EXPECT_EQ(controller.Stage(), 1);
  EXPECT_EQ(controller.StageProgress(), 0);
  // Flush finishes any pending write, so the missing file means that Init asked for no save, not
  // that the writer was late.
  ServiceSaveData::Flush();
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat"));
}

// Both handlers append to one list, so the final comparison checks the order across the two
// events. Only the WORLD change reaches the world event; the UI change of -10 shows up as "coin
// 195" alone.
TEST_F(UserDataControllerTest, CoinChangesSaveThenAnnounceInOrder) {
  controller.Init();
  std::vector<std::string> heard;
  controller.OnIncCoinsWorldPos().Subscribe([&](double amount, engine::Vector3 pos) {
    heard.push_back("world " + std::to_string(static_cast<int>(amount)) + " at " + std::to_string(static_cast<int>(pos.x)));
    // 205 is 200 + 5; the literal fits because this test makes a single WORLD change.
    EXPECT_EQ(Saved()->Coins(), 205);  // stored before anyone hears of it
  });
  controller.OnUpdateUser().Subscribe([&](const UserData& data, UpdateUserType type) {
    heard.push_back(type == UpdateUserType::COIN ? "coin " + std::to_string(static_cast<int>(data.Coins())) : "level");
  });
  controller.ChangeCoins(5, IncCoinsType::WORLD, {3, 0, 0});
  controller.ChangeCoins(-10, IncCoinsType::UI, {});
  controller.IncLevel();
  EXPECT_EQ(heard, (std::vector<std::string>{"world 5 at 3", "coin 205", "coin 195", "level"}));
  EXPECT_EQ(Saved()->Level(), 2);
}

TEST_F(UserDataControllerTest, AFramesChangesAreSavedOnceAtItsEndAndTheLastOnesAtShutdown) {
  controller.Init();
  std::vector<UserData> handed;
  // The observer sees the bytes of each save as it is handed over; decoding them shows which state
  // of the record was encoded.
  ServiceSaveData::SetSaveObserver([&](const std::string&, std::string_view bytes) {
    handed.push_back(framework::services::SaveRecord<UserData>::Decode(bytes).Value());
  });
  for (int i = 0; i < 10; ++i) controller.ChangeCoins(1, IncCoinsType::WORLD, {});
  controller.IncLevel();
  controller.SetStageProgress(0.5f);
  Frame();
  // Nothing has changed since the first frame, so this one must hand over nothing; the count below
  // would otherwise be 2.
  Frame();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].Coins(), 210);
  EXPECT_EQ(handed[0].Level(), 2);
  EXPECT_EQ(handed[0].StageProgress(), 0.5f);

  // No Frame follows this change, so only the shutdown can save it, taking 210 back to 200.
  controller.ChangeCoins(-10, IncCoinsType::NONE, {});
  owned.reset();  // the controller ends with the engine's run
  EXPECT_EQ(handed.size(), 2u);
  // Reads the file itself, since a hand-over alone would not prove that the shutdown also finished
  // the write.
  const engine::Result<std::string> bytes = engine::ReadFile(dataFolder / "User.dat");
  ASSERT_TRUE(bytes.Ok());
  EXPECT_EQ(framework::services::SaveRecord<UserData>::Decode(bytes.Value()).Value().Coins(), 200);
}

TEST_F(UserDataControllerTest, StageChangesResetProgressQuietly) {
  controller.Init();
  // Counts the events up to the check below, where changes of stage and progress must have
  // announced none. ResetAll comes after that check, so its events are not tested here.
  int events = 0;
  controller.OnUpdateUser().Subscribe([&](const UserData&, UpdateUserType) { ++events; });

  controller.SetStageProgress(0.1f);
  controller.SetStageProgress(0.104f);  // within 0.005 of the stored value: nothing stored
  EXPECT_FLOAT_EQ(controller.StageProgress(), 0.1f);
  // The distance is taken from the stored 0.1, not from the refused 0.104: 0.006 passes the
  // threshold, while 0.002 would have been dropped too.
  controller.SetStageProgress(0.106f);
  EXPECT_FLOAT_EQ(Saved()->StageProgress(), 0.106f);

  controller.IncStage();
  EXPECT_EQ(controller.Stage(), 2);
  EXPECT_EQ(controller.StageProgress(), 0);
  // IncStage left progress at 0, so it is raised first; otherwise the reset done by SetStage would
  // not show.
  controller.SetStageProgress(0.5f);
  controller.SetStage(7);
  EXPECT_EQ(Saved()->Stage(), 7);
  EXPECT_EQ(Saved()->StageProgress(), 0);
  EXPECT_EQ(events, 0);

  controller.ResetAll();
  EXPECT_EQ(controller.Coins(), 200);
  EXPECT_EQ(Saved()->Stage(), 1);
}

TEST_F(UserDataControllerTest, RecordSurvivesARestartAndAForeignFileStartsOver) {
  controller.Init();
  // 1e15 + 200 lies below 2^53, about 9e15, so a double holds it exactly and the check after the
  // restart can compare for equality.
  controller.ChangeCoins(1e15, IncCoinsType::NONE, {});
  controller.SetStage(12);
  controller.SetStageProgress(0.25f);
  ServiceSaveData::Flush();

  UserDataController restarted;
  restarted.Init();
  EXPECT_EQ(restarted.Coins(), 1e15 + 200);
  EXPECT_EQ(restarted.Stage(), 12);
  EXPECT_FLOAT_EQ(restarted.StageProgress(), 0.25f);

  std::filesystem::resize_file(dataFolder / "User.dat", 30);  // truncated mid-record
  UserDataController afterCrash;
  afterCrash.Init();
  EXPECT_EQ(afterCrash.Coins(), 200);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("kept as User.dat.corrupt-"), std::string::npos) << errors[0];
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns. Binary mode keeps newline bytes from being translated.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The defaults equal a new record, so a case names only the field it damages and the others must
// come through unchanged.
struct StoredValues {
  double coins = 200;
  int level = 1;
  int stage = 1;
  float progress = 0;
};

// Values a foreign or damaged "User.dat" held, what the game goes on with, and what the one
// line says.
struct RepairCase {
  StoredValues stored;
  StoredValues repaired;
  std::string said;  // empty: nothing to repair, nothing said, nothing kept
};

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();
// Must stay equal to the 1000000 spelled out in the INT_HIGH case below.
constexpr int TOP = UserDataController::MAX_STAGE;

// Each value goes to the nearest bound, and a NaN, which has none, to 0: infinite coins become
// MAX_COINS, minus infinity 0. The last case damages all four fields and still expects one line,
// with the repairs in field order.
const RepairCase REPAIR_CASES[] = {
    {{1e15, 40, 300, 0.5f}, {1e15, 40, 300, 0.5f}, ""},
    {{.stage = 100000}, {.stage = 100000}, ""},
    {{.coins = std::nan("")}, {.coins = 0}, "Coins nan set to 0"},
    {{.coins = INF}, {.coins = UserDataController::MAX_COINS}, "Coins inf set to 1.7976931348623157e+308"},
    {{.coins = -INF}, {.coins = 0}, "Coins -inf set to 0"},
    {{.coins = -1e308}, {.coins = 0}, "Coins -1e+308 set to 0"},
    {{.level = -1}, {.level = 1}, "Level -1 set to 1"},
    {{.level = 0}, {.level = 1}, "Level 0 set to 1"},
    {{.level = INT_LOW}, {.level = 1}, "Level -2147483648 set to 1"},
    {{.stage = -5}, {.stage = 1}, "Stage -5 set to 1"},
    {{.stage = INT_LOW}, {.stage = 1}, "Stage -2147483648 set to 1"},
    {{.stage = INT_HIGH}, {.stage = TOP}, "Stage 2147483647 set to 1000000"},
    {{.progress = -0.25f}, {.progress = 0}, "StageProgress -0.25 set to 0"},
    {{.progress = std::nanf("")}, {.progress = 0}, "StageProgress nan set to 0"},
    {{std::nan(""), 0, -5, 7}, {0, 1, 1, 1}, "Coins nan set to 0, Level 0 set to 1, Stage -5 set to 1, StageProgress 7 set to 1"},
};

// rfind with position 0 matches only at the start of the name. The paths are collected before
// returning, so a caller can delete the files without disturbing a directory walk in progress.
std::vector<std::string> KeptCopies(const std::filesystem::path& folder) {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("User.dat.corrupt-", 0) == 0) kept.push_back(entry.path().string());
  return kept;
}

TEST_F(UserDataControllerTest, ValuesOutOfRangeAreRepairedOneByOneAndTheOriginalKept) {
  for (const RepairCase& test : REPAIR_CASES) {
    SCOPED_TRACE(test.said.empty() ? "valid" : test.said);
    // Copies and errors left by the previous case would spoil the counts of exactly one below.
    for (const std::string& copy : KeptCopies(dataFolder)) std::filesystem::remove(copy);
    errors.clear();
    const StoredValues& s = test.stored;
    // Encoding the record directly gets the bad values into the file; the controller's own changes
    // would bound them first.
    const std::string bytes =
        framework::services::SaveRecord<UserData>::Encode(UserData::FromValues(s.coins, s.level, s.stage, s.progress));
    WriteBytes(dataFolder / "User.dat", bytes);

    UserDataController loaded;
    loaded.Init();
    const StoredValues& r = test.repaired;
    EXPECT_EQ(loaded.Coins(), r.coins);
    EXPECT_EQ(loaded.Level(), r.level);
    EXPECT_EQ(loaded.Stage(), r.stage);
    EXPECT_EQ(loaded.StageProgress(), r.progress);
    ServiceSaveData::Flush();
    const std::vector<std::string> kept = KeptCopies(dataFolder);
    if (test.said.empty()) {
      EXPECT_TRUE(errors.empty());
      EXPECT_TRUE(kept.empty());
      continue;
    }
    // ASSERT rather than EXPECT, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("User.dat: " + test.said + "; repaired"), std::string::npos) << errors[0];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(*engine::ReadFile(kept[0]), bytes) << "the original, byte for byte";
    // The repaired record is what the file now holds, so the next start says nothing.
    errors.clear();
    UserDataController again;
    again.Init();
    EXPECT_EQ(again.Stage(), r.stage);
    EXPECT_TRUE(errors.empty());
  }
}

TEST_F(UserDataControllerTest, ChangesStopAtTheBoundsInsteadOfOverflowing) {
  WriteBytes(
      dataFolder / "User.dat",
      framework::services::SaveRecord<UserData>::Encode(UserData::FromValues(1e308, UserDataController::MAX_LEVEL, TOP, 0)));
  controller.Init();
  // 1e308 + 1e308 exceeds the largest double, about 1.8e308, and would be infinite; the total
  // stops at MAX_COINS instead.
  controller.ChangeCoins(1e308, IncCoinsType::NONE, {});
  EXPECT_EQ(controller.Coins(), UserDataController::MAX_COINS);
  // A NaN amount must leave the total alone, since adding it would turn the coins into NaN for
  // good.
  controller.ChangeCoins(std::nan(""), IncCoinsType::NONE, {});
  EXPECT_EQ(controller.Coins(), UserDataController::MAX_COINS);
  controller.IncLevel();
  controller.IncStage();
  EXPECT_EQ(controller.Level(), UserDataController::MAX_LEVEL);
  EXPECT_EQ(controller.Stage(), TOP);
  controller.SetStage(INT_LOW);
  EXPECT_EQ(controller.Stage(), 1);
  controller.SetStageProgress(1.2f);  // an overkill on the last voxel
  EXPECT_EQ(controller.StageProgress(), 1.0f);

  // Drops whatever was logged so far, so that only the messages of the second load count.
  errors.clear();
  UserDataController restarted;
  restarted.Init();
  EXPECT_TRUE(errors.empty()) << "what play stores always loads as it is";
}

// Each call logs one error and returns, and neither creates a record as a side effect.
TEST_F(UserDataControllerTest, MutatingBeforeInitIsReportedNotFatal) {
  controller.ChangeCoins(5, IncCoinsType::WORLD, {});
  controller.SetStageProgress(0.5f);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(controller.HasRecord());
}

}  // namespace
}  // namespace org::vandrel::pellmoor::controllers
