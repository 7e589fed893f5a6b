// The player record: defaults, stored changes, the order of events, and the progress threshold.

#include "engine/core/tests/engine_fixture.h"
#include "game/model/user_data_controller.h"
#include "game/model/user_data_record.h"

namespace org::vandrel::pellmoor::controllers {
namespace {

using framework::services::ServiceSaveData;
using models::UserData;

class UserDataControllerTest : public engine::testing::EngineFixture {
 protected:
  UserDataController& controller = UserDataController::Instance();
  std::optional<UserData> Saved() {
    ServiceSaveData::Flush();
    return ServiceSaveData::Load<UserData>("User.dat");
  }
};

TEST_F(UserDataControllerTest, FirstRunStartsANewRecordWithoutAFile) {
  EXPECT_EQ(controller.Coins(), 0);  // no record yet
  EXPECT_EQ(controller.Stage(), 1);
  controller.Init();
  EXPECT_EQ(controller.Coins(), 200);
  EXPECT_EQ(controller.Level(), 1);
  EXPECT_EQ(controller.Stage(), 1);
  EXPECT_EQ(controller.StageProgress(), 0);
  ServiceSaveData::Flush();
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "User.dat"));
}

TEST_F(UserDataControllerTest, CoinChangesSaveThenAnnounceInOrder) {
  controller.Init();
  std::vector<std::string> heard;
  controller.OnIncCoinsWorldPos().Subscribe([&](double amount, engine::Vector3 pos) {
    heard.push_back("world " + std::to_string(static_cast<int>(amount)) + " at " + std::to_string(static_cast<int>(pos.x)));
    EXPECT_EQ(Saved()->Coins(), 205);  // saved before anyone hears of it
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

TEST_F(UserDataControllerTest, StageChangesResetProgressQuietly) {
  controller.Init();
  int events = 0;
  controller.OnUpdateUser().Subscribe([&](const UserData&, UpdateUserType) { ++events; });

  controller.SetStageProgress(0.1f);
  controller.SetStageProgress(0.104f);  // within 0.005 of the stored value: nothing stored
  EXPECT_FLOAT_EQ(controller.StageProgress(), 0.1f);
  controller.SetStageProgress(0.106f);
  EXPECT_FLOAT_EQ(Saved()->StageProgress(), 0.106f);

  controller.IncStage();
  EXPECT_EQ(controller.Stage(), 2);
  EXPECT_EQ(controller.StageProgress(), 0);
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
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "User.dat.corrupt"));
}

TEST_F(UserDataControllerTest, MutatingBeforeInitIsReportedNotFatal) {
  controller.ChangeCoins(5, IncCoinsType::WORLD, {});
  controller.SetStageProgress(0.5f);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_FALSE(controller.HasRecord());
}

}  // namespace
}  // namespace org::vandrel::pellmoor::controllers
