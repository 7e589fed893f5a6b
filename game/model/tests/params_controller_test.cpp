// Upgrade parameters: the new player's registry, prices capped by the highest level, lookups,
// saving and resetting, and a file that lists fewer parameters than the settings.

#include "engine/core/tests/engine_fixture.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"
#include "framework/services/service_save_data.h"
#include "game/model/params_controller.h"

namespace org::vandrel::corvath {
namespace {

using framework::services::ServiceSaveData;

ParamsSettings FiveSettings() {
  ParamsSettings settings;
  const ValueSetting price{.Start = 10, .Koef = 2, .IncreaseType = IncreaseType::POW};
  for (const char* name : {"army", "damage", "speed", "farm_offline", "earning"})
    settings.Settings.emplace_back(name, name, std::string(name) == "army" ? 10 : 0, "", price);
  return settings;
}

class ParamsControllerTest : public engine::testing::EngineFixture {
 protected:
  ParamsController& controller = ParamsController::Instance();
  std::optional<ParamsFile> Saved() {
    ServiceSaveData::Flush();
    return ServiceSaveData::Load<ParamsFile>("Params.dat");
  }
};

TEST_F(ParamsControllerTest, NewPlayerListsEverySettingAtLevelOneUnsaved) {
  controller.Init(FiveSettings());
  ASSERT_EQ(controller.Count(), 5u);
  const char* order[] = {"army", "damage", "speed", "farm_offline", "earning"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(controller.At(i).Name(), order[i]);
    EXPECT_EQ(controller.At(i).Level(), 1);
  }
  EXPECT_FALSE(Saved());
}

TEST_F(ParamsControllerTest, PriceIsCappedAtTheHighestLevel) {
  controller.Init(FiveSettings());
  ParamData& army = *controller.GetParam("army");  // highest level 10
  ParamData& damage = *controller.GetParam("damage");  // no highest level
  const double atTen = army.Setting()->PriceSetting().GetValue(10);
  for (int i = 1; i < 12; ++i) {
    army.IncLevel();
    damage.IncLevel();
  }
  EXPECT_EQ(army.Level(), 12);
  EXPECT_EQ(army.Price(), atTen);
  EXPECT_EQ(damage.Price(), damage.Setting()->PriceSetting().GetValue(12));
}

struct ErrorCounter : framework::test::IDebugRightButton {
  int errors = 0;
  void IncCountLogErrors() override { ++errors; }
  void IncCountExceptionErrors() override {}
};

TEST_F(ParamsControllerTest, UnknownNameIsLoggedWithTheNameInQuotes) {
  std::vector<std::string> lines;
  engine.Log().OnMessage().Subscribe([&](const std::string& text, const std::string&, engine::LogType) { lines.push_back(text); });
  ErrorCounter& counter = scene.CreateObject("Console").AddComponent<ErrorCounter>();
  framework::Log::Init();
  controller.Init(FiveSettings());
  EXPECT_EQ(controller.GetParam("Army"), nullptr);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ParamsController.GetParam: Fail find param with name'Army'"), lines.end());
  EXPECT_EQ(counter.errors, 1);
  framework::Log::ResetForTests();
}

TEST_F(ParamsControllerTest, LevelChangesSaveAndAnnounceAndResetRewritesTheFile) {
  controller.Init(FiveSettings());
  int updates = 0;
  for (std::size_t i = 0; i < controller.Count(); ++i)
    controller.At(i).OnUpdate().Subscribe([&updates] { ++updates; });
  controller.GetParam("speed")->IncLevel();
  EXPECT_EQ(updates, 1);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->entries[2].level, 2);

  controller.ResetAll();
  EXPECT_EQ(updates, 6);
  std::optional<ParamsFile> saved = Saved();
  for (const auto& entry : saved->entries) EXPECT_EQ(entry.level, 1);
}

TEST_F(ParamsControllerTest, SavedFileDecidesTheRegistry) {
  ServiceSaveData::Save(ParamsFile::Grown({{"army", 4}, {"damage", 9}, {"retired", 2}}), "Params.dat");
  controller.Init(FiveSettings());
  ASSERT_EQ(controller.Count(), 3u);
  EXPECT_EQ(controller.GetParam("damage")->Level(), 9);
  EXPECT_NE(controller.GetParam("army")->Setting(), nullptr);
  EXPECT_EQ(controller.GetParam("retired")->Setting(), nullptr);
  EXPECT_EQ(controller.GetParam("speed"), nullptr);
}

TEST(ParamsFileTest, GrownListShape) {
  const std::pair<std::size_t, int> shapes[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}};
  for (auto [count, capacity] : shapes) {
    ParamsFile file = ParamsFile::Grown(std::vector<ParamsFile::Entry>(count));
    EXPECT_EQ(file.capacity, capacity) << count;
    EXPECT_EQ(file.version, static_cast<int>(count));
  }
}

}  // namespace
}  // namespace org::vandrel::corvath
