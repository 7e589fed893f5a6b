// Upgrade parameters: the new player's registry, prices capped by the highest level, lookups,
// saving and resetting, a file that lists fewer parameters than the settings, and levels out of
// range in a loaded file.

#include <limits>

#include "engine/core/file_io.h"
#include "engine/core/handle.h"
#include "engine/core/tests/engine_fixture.h"
#include "framework/core/debug_console_views.h"
#include "framework/core/log.h"
#include "framework/services/service_save_data.h"
#include "game/model/params_controller.h"
#include "game/model/tests/saving_controller_fixture.h"

namespace org::vandrel::corvath {
namespace {

using framework::services::ServiceSaveData;

// Only "army" gets a highest level, 10; the 0 given to the others means no highest level. The
// order of the names matters too: tests below expect the registry and the saved entries in this
// order, with "speed" at index 2.
ParamsSettings FiveSettings() {
  ParamsSettings settings;
  const ValueSetting price{.Start = 10, .Koef = 2, .IncreaseType = IncreaseType::POW};
  for (const char* name : {"army", "damage", "speed", "farm_offline", "earning"})
    settings.Settings.emplace_back(name, name, std::string(name) == "army" ? 10 : 0, "", price);
  return settings;
}

using ParamsControllerTest = game_model_testing::SavingControllerFixture<ParamsController, ParamsFile>;

TEST_F(ParamsControllerTest, NewPlayerListsEverySettingAtLevelOneUnsaved) {
  controller.Init(FiveSettings());
  ASSERT_EQ(controller.Count(), 5u);
  const char* order[] = {"army", "damage", "speed", "farm_offline", "earning"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(controller.At(i).Name(), order[i]);
    EXPECT_EQ(controller.At(i).Level(), 1);
  }
  // Saved() flushes pending saves before it looks, so an empty result shows that Init queued no
  // write at all, not that one is still waiting.
  EXPECT_FALSE(Saved());
}

TEST_F(ParamsControllerTest, PriceIsCappedAtTheHighestLevel) {
  controller.Init(FiveSettings());
  ParamData& army = *controller.GetParam("army");  // highest level 10
  ParamData& damage = *controller.GetParam("damage");  // no highest level
  // Taken before any level changes, as the reference for the capped price.
  const double atTen = army.Setting()->PriceSetting().GetValue(10);
  // Eleven increments from level 1 give level 12. The cap of 10 holds back only the price: army's
  // level still reaches 12 while its price stays at the value for 10, and damage, without a cap,
  // is priced at 12.
  for (int i = 1; i < 12; ++i) {
    army.IncLevel();
    damage.IncLevel();
  }
  EXPECT_EQ(army.Level(), 12);
  EXPECT_EQ(army.Price(), atTen);
  EXPECT_EQ(damage.Price(), damage.Setting()->PriceSetting().GetValue(12));
}

// Counts the errors that the log passes on to a debug view. Exceptions are left out of the count,
// so the test can expect exactly one error for one failed lookup.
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
  // Lookups are case-sensitive: "Army" does not find "army". The caller gets null, and the failure
  // is also logged as an error.
  EXPECT_EQ(controller.GetParam("Army"), nullptr);
  // std::find compares whole strings, so any change to the wording or spacing of this message
  // fails here.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ParamsController.GetParam: Fail find param with name'Army'"), lines.end());
  EXPECT_EQ(counter.errors, 1);
}

TEST_F(ParamsControllerTest, LevelChangesSaveAndAnnounceAndResetRewritesTheFile) {
  controller.Init(FiveSettings());
  int updates = 0;
  for (std::size_t i = 0; i < controller.Count(); ++i)
    controller.At(i).OnUpdate().Subscribe([&updates] { ++updates; });
  controller.GetParam("speed")->IncLevel();
  EXPECT_EQ(updates, 1);
  ASSERT_TRUE(Saved());
  // Index 2 is "speed", the third setting. A level change is saved without an explicit call to
  // save.
  EXPECT_EQ(Saved()->entries[2].level, 2);

  controller.ResetAll();
  // The one update from IncLevel plus one for each of the five parameters: ResetAll announces even
  // those that were already at level 1.
  EXPECT_EQ(updates, 6);
  // The optional needs a name of its own. A loop directly over Saved()->entries would walk a list
  // whose temporary owner can already be destroyed.
  std::optional<ParamsFile> saved = Saved();
  for (const auto& entry : saved->entries) EXPECT_EQ(entry.level, 1);
}

TEST_F(ParamsControllerTest, SavedFileDecidesTheRegistryAndMissingSettingsJoinAtLevelOne) {
  // The file has to exist before Init, which reads it to build the registry.
  ServiceSaveData::Save(ParamsFile::Grown({{"army", 4}, {"damage", 9}, {"retired", 2}}), "Params.dat");
  controller.Init(FiveSettings());
  ASSERT_EQ(controller.Count(), 6u);
  // Stored entries come first, in the file's order, then the settings the file lacks, in the
  // settings' order: 3 stored + 3 added = 6.
  const char* order[] = {"army", "damage", "retired", "speed", "farm_offline", "earning"};
  const int levels[] = {4, 9, 2, 1, 1, 1};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(controller.At(i).Name(), order[i]);
    EXPECT_EQ(controller.At(i).Level(), levels[i]);
  }
  EXPECT_NE(controller.GetParam("army")->Setting(), nullptr);
  // A stored name without a setting is kept with its level, but its Setting() is null, so code
  // that walks the registry has to allow for that.
  EXPECT_EQ(controller.GetParam("retired")->Setting(), nullptr);
  EXPECT_NE(controller.GetParam("speed")->Setting(), nullptr);
  EXPECT_EQ(Saved()->entries.size(), 6u) << "the filled list is saved";
}

// Copies names and levels by value, so a list taken before a second Init can still be compared
// with the registry after it.
std::vector<ParamsFile::Entry> Listed(ParamsController& controller) {
  std::vector<ParamsFile::Entry> listed;
  for (std::size_t i = 0; i < controller.Count(); ++i) listed.push_back({controller.At(i).Name(), controller.At(i).Level()});
  return listed;
}

TEST_F(ParamsControllerTest, HeldParametersSurviveASecondInitAndDroppedOnesReadNull) {
  ServiceSaveData::Save(ParamsFile::Grown({{"army", 4}, {"retired", 2}}), "Params.dat");
  controller.Init(FiveSettings());
  const std::vector<ParamsFile::Entry> first = Listed(controller);
  // Handles rather than plain pointers: a handle reads null once its parameter is gone, and the
  // end of the test relies on that for "retired".
  engine::Handle<ParamData> army = controller.GetParam("army");
  engine::Handle<ParamData> retired = controller.GetParam("retired");
  std::vector<int> heard;
  army->OnUpdate().Subscribe([&] { heard.push_back(army->Level()); });

  // The same file gives the same objects, not equal copies. Subscriptions made before therefore
  // stay connected, and Init announces army once with its unchanged level 4.
  controller.Init(FiveSettings());
  EXPECT_EQ(Listed(controller), first) << "the same parameters again";
  EXPECT_EQ(army.Get(), controller.GetParam("army"));
  EXPECT_EQ(retired.Get(), controller.GetParam("retired"));
  EXPECT_EQ(heard, std::vector<int>{4});

  // Now the file lists army alone. "retired" is in neither the file nor the settings, so it leaves
  // the registry and its handle reads null; army keeps its object and announces level 7.
  ServiceSaveData::Save(ParamsFile::Grown({{"army", 7}}), "Params.dat");
  controller.Init(FiveSettings());
  EXPECT_EQ(retired.Get(), nullptr);
  ASSERT_EQ(army.Get(), controller.GetParam("army"));
  EXPECT_EQ(heard, (std::vector<int>{4, 7}));
  EXPECT_NE(army->Setting(), nullptr);
  // Raising the level through the old handle has to reach the file: 7 becomes 8 in entry 0.
  army->IncLevel();
  EXPECT_EQ(Saved()->entries[0], (ParamsFile::Entry{"army", 8})) << "the held parameter is the registry's";
}

// The highest levels the shipped settings have: army 15, speed 41, offline 47; none for the others.
ParamsSettings ShippedCaps() {
  // Starts from FiveSettings for the names and order, then replaces each cap; army's 10 becomes
  // 15.
  ParamsSettings settings = FiveSettings();
  for (ParamSetting& setting : settings.Settings)
    setting.MaxLevel = setting.Name == "army" ? 15 : setting.Name == "speed" ? 41 : setting.Name == "farm_offline" ? 47 : 0;
  return settings;
}

// One stored list, the registry that loading it must give, and the middle part of the one error
// message that reports all its repairs.
struct ParamsRepairCase {
  std::vector<ParamsFile::Entry> stored;
  std::vector<ParamsFile::Entry> repaired;  // the registry, in order
  std::string said;                         // empty: nothing to repair
};

constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();

// Five levels in the settings' order.
std::vector<ParamsFile::Entry> Levels(int army, int damage, int speed, int offline, int earning) {
  return {{"army", army}, {"damage", damage}, {"speed", speed}, {"farm_offline", offline}, {"earning", earning}};
}

// Levels exactly at a cap (15, 41, 47) are valid, and so are 300 and 90 where there is no cap.
// Anything below 1 becomes 1, anything above a cap becomes the cap, and uncapped levels stop at
// MAX_LEVEL_WITHOUT_CAP. The messages follow the registry's order, so repairs of stored entries
// come before the parameters added.
const ParamsRepairCase PARAMS_REPAIR_CASES[] = {
    {Levels(15, 300, 41, 47, 90), Levels(15, 300, 41, 47, 90), ""},
    {Levels(16, 1, 1, 1, 1), Levels(15, 1, 1, 1, 1), "\"army\" level 16 set to 15"},
    {Levels(INT_HIGH, 1, 1, 1, 1), Levels(15, 1, 1, 1, 1), "\"army\" level 2147483647 set to 15"},
    {Levels(1, 1, 1000, 1, 1), Levels(1, 1, 41, 1, 1), "\"speed\" level 1000 set to 41"},
    {Levels(1, INT_LOW, 1, 1, 0), Levels(1, 1, 1, 1, 1),
     "\"damage\" level -2147483648 set to 1, \"earning\" level 0 set to 1"},
    {Levels(1, INT_HIGH, 1, 1, 1), Levels(1, ParamsController::MAX_LEVEL_WITHOUT_CAP, 1, 1, 1),
     "\"damage\" level 2147483647 set to 1000000"},
    {{}, Levels(1, 1, 1, 1, 1),
     "\"army\" missing, added at level 1, \"damage\" missing, added at level 1, \"speed\" missing, added at level 1, "
     "\"farm_offline\" missing, added at level 1, \"earning\" missing, added at level 1"},
    {{{"earning", 3}, {"retired", -4}}, {{"earning", 3}, {"retired", 1}, {"army", 1}, {"damage", 1}, {"speed", 1}, {"farm_offline", 1}},
     "\"retired\" level -4 set to 1, \"army\" missing, added at level 1, \"damage\" missing, added at level 1, "
     "\"speed\" missing, added at level 1, \"farm_offline\" missing, added at level 1"},
};

// Each case on a data folder of its own: a run that saves the stored list, then the run that loads it.
TEST(ParamsRepairTest, LevelsOutOfRangeAndMissingParametersAreRepairedAndTheOriginalKept) {
  for (const ParamsRepairCase& test : PARAMS_REPAIR_CASES) {
    SCOPED_TRACE(test.said.empty() ? "valid" : test.said);
    const std::vector<ParamsFile::Entry>& expected = test.repaired;
    const std::filesystem::path folder = engine::testing::FreshTempFolder();
    std::string original;
    {
      // The inner block ends this engine before the next one opens the same folder, so the second
      // run gets the list from disk.
      engine::Engine run({.dataFolder = folder, .seed = 3});
      ServiceSaveData::Save(ParamsFile::Grown(test.stored), "Params.dat");
      original = *ServiceSaveData::LoadBytes("Params.dat");
    }
    engine::Engine run({.dataFolder = folder, .seed = 3});
    std::vector<std::string> errors;
    // Subscribed before Init, because the repair is reported while Init loads the file.
    run.Log().OnMessage().Subscribe([&](const std::string& text, const std::string&, engine::LogType type) {
      if (type == engine::LogType::ERROR) errors.push_back(text);
    });
    ParamsController& params = ParamsController::Instance();
    params.Init(ShippedCaps());
    ASSERT_EQ(params.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(params.At(i).Name(), expected[i].name);
      EXPECT_EQ(params.At(i).Level(), expected[i].level) << expected[i].name;
    }
    // Writes whatever is still pending, so the folder is listed in its final state.
    ServiceSaveData::Flush();
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().rfind("Params.dat.corrupt-", 0) == 0) kept.push_back(entry.path());
    if (test.said.empty()) {
      EXPECT_TRUE(errors.empty());
      EXPECT_TRUE(kept.empty());
    } else {
      // One message covers all repairs of a file: the empty list needs five, yet logs a single
      // error.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("Params.dat: " + test.said + "; repaired"), std::string::npos) << errors[0];
      ASSERT_EQ(kept.size(), 1u);
      // The copy set aside must equal the file byte for byte as it was before the repair, while
      // Params.dat itself now holds the repaired list.
      EXPECT_EQ(*engine::ReadFile(kept[0]), original);
      std::optional<ParamsFile> saved = ServiceSaveData::Load<ParamsFile>("Params.dat");
      ASSERT_TRUE(saved);
      ASSERT_EQ(saved->entries.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(saved->entries[i].level, expected[i].level);
    }
    // The error_code overload does not throw on a file system error, so a folder that cannot be
    // removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

TEST(ParamsFileTest, GrownListShape) {
  // Capacity starts at 4 with the first entry and doubles when full: 5 entries need 8, and 9 go
  // through 8 to 16. The version counts one change per entry added.
  const std::pair<std::size_t, int> shapes[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}};
  for (auto [count, capacity] : shapes) {
    ParamsFile file = ParamsFile::Grown(std::vector<ParamsFile::Entry>(count));
    EXPECT_EQ(file.capacity, capacity) << count;
    EXPECT_EQ(file.version, static_cast<int>(count));
  }
}

}  // namespace
}  // namespace org::vandrel::corvath
