// The configuration assets: the shipped files load, and a missing file, text the parser refuses, or
// a missing, mistyped or out-of-range field is refused with one message naming the file and the
// field.

#include <cstring>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/tests/engine_fixture.h"
#include "game/model/game_config.h"
#include "game/model/params_settings.h"
#include "game/model/tests/log_capture.h"

namespace {

using nlohmann::json;

// Min and Max at -1 leave the curve unbounded: Curve(300, -1.5) is expected to reach -450 at level
// 2, not to stop at -1.
json Curve(double start, double koef, const char* kind = "POW") {
  return {{"Start", start}, {"Koef", koef}, {"Min", -1}, {"Max", -1}, {"IncreaseType", kind}};
}
json Color(double r, double g, double b) { return {{"r", r}, {"g", g}, {"b", b}, {"a", 1}}; }

// A document the loader accepts, built anew on each call so that a test can break its own copy.
// Cases address index 1 of both lists, so each needs two entries, and CubeHealth must stay the one
// curve starting at 300, which a text case searches for.
json ValidGameConfig() {
  return {
      {"Player", {{"StartHealth", 100}, {"StartDamage", 10}, {"StartReload", 1.5}}},
      {"Locations", json::array({{{"WaterColor", Color(0, 0, 1)}, {"GroundColor", Color(0, 1, 0)}},
                                 {{"WaterColor", Color(0.5, 0.5, 1)}, {"GroundColor", Color(1, 1, 0)}}})},
      {"CubeHealth", Curve(300, 1.18)},
      {"Farm", Curve(10, 1.15)},
      {"Offline", Curve(30, 0.5, "KOEF")},
      {"LevelEarned", Curve(200, 1.2)},
      {"CoinsParamEarned", Curve(0.12, 1.15)},
      {"WinEarned", Curve(40, 1.1)},
      {"MiningElements", {"Cube", "Tower"}},
  };
}

// The broken cases index this order: 0 army, 1 damage, 2 speed, 3 farm_offline. Reordering the
// names changes which parameter a case breaks and the message it must expect.
json ValidParamsSettings() {
  json settings = json::array();
  for (const char* name : {"army", "damage", "speed", "farm_offline", "earning"})
    settings.push_back({{"Name", name}, {"Title", name}, {"MaxLevel", 15}, {"RewardId", ""}, {"_priceSetting", Curve(100, 1.15)}});
  return {{"Settings", settings}};
}

class ConfigLoadingTest : public ::testing::Test {
 protected:
  // An output stream creates no folders, so without this the files under config could not be
  // opened for writing.
  ConfigLoadingTest() { std::filesystem::create_directories(root / "config"); }
  ~ConfigLoadingTest() override { std::filesystem::remove_all(root); }

  void Write(const char* path, const json& value) { std::ofstream(root / path) << value.dump(); }
  // Messages name the file by the root's last folder and the asset path, not by the full temporary
  // path.
  std::string Prefix(const char* path) const { return root.filename().string() + "/" + path + ": "; }

  std::filesystem::path root = engine::testing::FreshTempFolder();
  engine::Assets assets{root};
};

TEST_F(ConfigLoadingTest, ShippedAssetsLoad) {
  const engine::Assets shipped(engine::Assets::DefaultRoot());
  engine::Result<GameConfigData> config = shipped.Load<GameConfigData>(GameConfigData::ASSET_PATH);
  ASSERT_TRUE(config.Ok()) << config.Error();
  engine::Result<ParamsSettings> params = shipped.Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
  ASSERT_TRUE(params.Ok()) << params.Error();
  // A new player's registry lists the parameters in this order.
  std::vector<std::string> names;
  for (const auto& setting : params->Settings) names.push_back(setting.Name);
  // Loading demands the five names but not an order, so a reordered file is noticed by this
  // comparison.
  EXPECT_EQ(names, (std::vector<std::string>{"army", "damage", "speed", "farm_offline", "earning"}));
}

TEST_F(ConfigLoadingTest, ReadsEveryField) {
  Write(GameConfigData::ASSET_PATH, ValidGameConfig());
  engine::Result<GameConfigData> config = assets.Load<GameConfigData>(GameConfigData::ASSET_PATH);
  ASSERT_TRUE(config.Ok()) << config.Error();
  EXPECT_EQ(config->Player.StartReload, 1.5f);
  ASSERT_EQ(config->Locations.size(), 2u);
  EXPECT_EQ(config->Locations[1].GroundColor, (engine::Color{1, 1, 0, 1}));
  // Level 1 is Start itself, so level 3 multiplies by Koef twice: 300 * 1.18 * 1.18 = 417.72.
  EXPECT_EQ(config->CubeHealth.GetValue(3), 300 * 1.18 * 1.18);
  // KOEF adds a fixed share of Start per level: 30 * (1 + 0.5 * 2) = 60 at level 3.
  EXPECT_EQ(config->Offline.GetValue(3), 60);
  EXPECT_EQ(config->CoinsParamEarned.IncreaseType, IncreaseType::POW);
  EXPECT_EQ(config->MiningElements, (std::vector<std::string>{"Cube", "Tower"}));

  Write(ParamsSettings::ASSET_PATH, ValidParamsSettings());
  engine::Result<ParamsSettings> params = assets.Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
  ASSERT_TRUE(params.Ok()) << params.Error();
  ASSERT_EQ(params->Settings.size(), 5u);
  EXPECT_EQ(params->Settings[1].Name, "damage");
  EXPECT_EQ(params->Settings[1].MaxLevel, 15);
  // MaxLevel is 15, so level 20 costs 100 * 1.15^14, not 100 * 1.15^19.
  EXPECT_EQ(params->Settings[1].GetPrice(20), params->Settings[1].GetPrice(15));
}

// One way to damage a valid document: breakIt edits it in place, and fieldAndProblem is the
// message expected after the file prefix. An empty fieldAndProblem stands for a document that must
// still load.
struct BrokenCase {
  const char* what;
  std::function<void(json&)> breakIt;
  std::string fieldAndProblem;
};

TEST_F(ConfigLoadingTest, GameConfigErrorsNameTheFileAndTheField) {
  // The curve cases leave the range in different ways. KOEF with -0.1 falls by 30 a level, so 300
  // - 30 * 2147483645 gives -6.44245e+10 at the far end; POW with -1.5 is positive at level 1 and
  // -450 at level 2. For LevelEarned, Koef -1 gives -200 at level 2, which Min raises to -5, so
  // the bounded value is what is judged. 1e39 parses as a double but does not fit a float.
  const BrokenCase cases[] = {
      {"missing field", [](json& j) { j["Player"].erase("StartReload"); }, "field 'Player.StartReload': missing"},
      {"mistyped curve field", [](json& j) { j["CubeHealth"]["Koef"] = "1.2"; }, "field 'CubeHealth.Koef': expected a number"},
      {"missing curve", [](json& j) { j.erase("Offline"); }, "field 'Offline': missing"},
      {"field deep in an array", [](json& j) { j["Locations"][1]["WaterColor"].erase("g"); },
       "field 'Locations[1].WaterColor.g': missing"},
      {"unknown curve kind", [](json& j) { j["Farm"]["IncreaseType"] = "EXP"; },
       "field 'Farm.IncreaseType': expected KOEF or POW, not 'EXP'"},
      {"curve kind on two lines", [](json& j) { j["Farm"]["IncreaseType"] = "PO\nW"; },
       "field 'Farm.IncreaseType': expected KOEF or POW, not 'PO\\nW'"},
      {"curve kind without a formula", [](json& j) { j["LevelEarned"]["IncreaseType"] = "LOG"; },
       "field 'LevelEarned.IncreaseType': LOG has no formula; expected KOEF or POW"},
      {"curve kind as a number", [](json& j) { j["Farm"]["IncreaseType"] = 2; }, "field 'Farm.IncreaseType': expected a text"},
      {"template name not a text", [](json& j) { j["MiningElements"][1] = 3; }, "field 'MiningElements[1]': expected a text"},
      {"template name with a folder", [](json& j) { j["MiningElements"][1] = "../Cube"; },
       "field 'MiningElements[1]': expected a file name without a folder, not '../Cube'"},
      {"no locations", [](json& j) { j["Locations"] = json::array(); }, "field 'Locations': needs at least one location"},
      {"no templates", [](json& j) { j["MiningElements"] = json::array(); },
       "field 'MiningElements': needs at least one template name"},
      {"number beyond a float", [](json& j) { j["Player"]["StartHealth"] = 1e39; },
       "field 'Player.StartHealth': expected a number from -3.4e38 to 3.4e38"},
      // The ranges of the curves, over every level they can be read at.
      {"no cube health", [](json& j) { j["CubeHealth"] = Curve(0, 1.18); },
       "field 'CubeHealth': 0 at level 1; expected above 0 at every level"},
      {"negative cube health", [](json& j) { j["CubeHealth"] = Curve(-300, 1.18); },
       "field 'CubeHealth': -300 at level 1; expected above 0 at every level"},
      {"cube health falling below 0", [](json& j) { j["CubeHealth"] = Curve(300, -0.1, "KOEF"); },
       "field 'CubeHealth': -6.44245e+10 at level 2147483646; expected above 0 at every level"},
      {"cube health alternating in sign", [](json& j) { j["CubeHealth"] = Curve(300, -1.5); },
       "field 'CubeHealth': -450 at level 2; expected above 0 at every level"},
      {"negative coins per voxel", [](json& j) { j["CoinsParamEarned"] = Curve(-0.4, 1.15); },
       "field 'CoinsParamEarned': -0.4 at level 1; expected at least 0 at every level"},
      {"negative level-up bonus behind a bound", [](json& j) { j["LevelEarned"]["Min"] = -5; j["LevelEarned"]["Koef"] = -1; },
       "field 'LevelEarned': -5 at level 2; expected at least 0 at every level"},
  };
  for (const BrokenCase& c : cases) {
    json broken = ValidGameConfig();
    c.breakIt(broken);
    Write(GameConfigData::ASSET_PATH, broken);
    // The whole message is compared, and Error() is empty after a successful load, so a broken
    // file that loads fails here too.
    EXPECT_EQ(assets.Load<GameConfigData>(GameConfigData::ASSET_PATH).Error(),
              Prefix(GameConfigData::ASSET_PATH) + c.fieldAndProblem)
        << c.what;
  }
  // The last case left its file behind; without the removal its curve error would come back
  // instead of the missing file.
  std::filesystem::remove(root / GameConfigData::ASSET_PATH);
  EXPECT_EQ(assets.Load<GameConfigData>(GameConfigData::ASSET_PATH).Error(), Prefix(GameConfigData::ASSET_PATH) + "file not found");
}

TEST_F(ConfigLoadingTest, ParamsSettingsErrorsNameTheFileAndTheField) {
  // A repeated name is reported at its second entry even though damage is then missing as well,
  // and an empty list reports army, the first name looked for. 3000000000 parses as a 64-bit
  // integer, so it is the range of MaxLevel that refuses it.
  const BrokenCase cases[] = {
      {"missing price field", [](json& j) { j["Settings"][1]["_priceSetting"].erase("Start"); },
       "field 'Settings[1]._priceSetting.Start': missing"},
      {"fractional highest level", [](json& j) { j["Settings"][0]["MaxLevel"] = 1.5; },
       "field 'Settings[0].MaxLevel': expected a whole number"},
      {"name twice", [](json& j) { j["Settings"][1]["Name"] = "army"; }, "field 'Settings[1].Name': 'army' is listed twice"},
      {"empty name", [](json& j) { j["Settings"][0]["Name"] = ""; }, "field 'Settings[0].Name': must not be empty"},
      {"not a list", [](json& j) { j["Settings"] = json::object(); }, "field 'Settings': expected an array"},
      {"empty list", [](json& j) { j["Settings"] = json::array(); }, "field 'Settings': has no parameter 'army'"},
      {"a parameter missing", [](json& j) { j["Settings"].erase(2); }, "field 'Settings': has no parameter 'speed'"},
      {"negative highest level", [](json& j) { j["Settings"][0]["MaxLevel"] = -1; },
       "field 'Settings[0].MaxLevel': expected 0 (no highest level) or a level from 1 on"},
      {"highest level beyond an int", [](json& j) { j["Settings"][0]["MaxLevel"] = 3000000000LL; },
       "field 'Settings[0].MaxLevel': expected a whole number from -2147483648 to 2147483647"},
      {"negative price", [](json& j) { j["Settings"][3]["_priceSetting"] = Curve(-100, 1.15); },
       "field 'Settings[3]._priceSetting': -100 at level 1; expected above 0 at every level"},
      {"price without a formula", [](json& j) { j["Settings"][3]["_priceSetting"] = Curve(100, 1.15, "LOG"); },
       "field 'Settings[3]._priceSetting.IncreaseType': LOG has no formula; expected KOEF or POW"},
      // A falling price only counts up to the highest level, where buying stops.
      {"price falling to 30 at the highest level", [](json& j) { j["Settings"][1]["_priceSetting"] = Curve(100, -0.05, "KOEF"); },
       ""},
      {"price falling below 0 without a highest level",
       [](json& j) {
         // The same curve as in the case before, 100 - 5 * (level - 1): 30 at level 15 but 0 at
         // level 21. MaxLevel 0 removes the end at 15, so the check runs on to 100 - 5 *
         // 2147483645, about -1.07374e+10.
         j["Settings"][1]["_priceSetting"] = Curve(100, -0.05, "KOEF");
         j["Settings"][1]["MaxLevel"] = 0;
       },
       "field 'Settings[1]._priceSetting': -1.07374e+10 at level 2147483646; expected above 0 at every level"},
  };
  for (const BrokenCase& c : cases) {
    json broken = ValidParamsSettings();
    c.breakIt(broken);
    Write(ParamsSettings::ASSET_PATH, broken);
    // A case that must load expects no text at all, so the file prefix is left off too.
    const std::string expected = c.fieldAndProblem.empty() ? "" : Prefix(ParamsSettings::ASSET_PATH) + c.fieldAndProblem;
    EXPECT_EQ(assets.Load<ParamsSettings>(ParamsSettings::ASSET_PATH).Error(), expected) << c.what;
  }
}

// A json value cannot hold broken syntax, so these cases edit the dumped text instead.
TEST_F(ConfigLoadingTest, TextTheParserRefusesNamesTheFieldItStoppedIn) {
  struct TextCase {
    const char* what;
    const char* from;  // replaced in the valid file's text
    const char* to;
    std::string fieldAndProblem;
  };
  // The searched texts rely on dump() writing no spaces. The trailing comma makes the parser look
  // for a third element, hence index 2. The cut text ends inside a top-level key, so there is no
  // field to name.
  const TextCase cases[] = {
      {"number beyond a double", "\"Start\":300", "\"Start\":1e400",
       "field 'CubeHealth.Start': not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
      {"syntax error in an array", "\"Tower\"]", "\"Tower\",]",
       "field 'MiningElements[2]': not valid JSON ([json.exception.parse_error.101] parse error at line 1, column "},
      {"cut short", "\"MiningElements\"", "\"Mining",
       "not valid JSON ([json.exception.parse_error.101] parse error at line 1, column "},
  };
  for (const TextCase& c : cases) {
    std::string text = ValidGameConfig().dump();
    const std::size_t at = text.find(c.from);
    // Guards the replace below, which throws for npos, and shows when the valid document no longer
    // contains the searched text.
    ASSERT_NE(at, std::string::npos) << c.what;
    // The dump writes 300.0, so the first case leaves 1e400.0; the parser refuses 1e400 before it
    // comes to the rest.
    text.replace(at, std::strlen(c.from), c.to);
    // Drops everything after the replacement, so the text ends in an unclosed string.
    if (std::string(c.what) == "cut short") text.resize(at + std::strlen(c.to));
    std::ofstream(root / GameConfigData::ASSET_PATH) << text;
    const std::string error = assets.Load<GameConfigData>(GameConfigData::ASSET_PATH).Error();
    // Just the start is compared, since the expected syntax errors stop before the column number.
    EXPECT_EQ(error.substr(0, Prefix(GameConfigData::ASSET_PATH).size() + c.fieldAndProblem.size()),
              Prefix(GameConfigData::ASSET_PATH) + c.fieldAndProblem)
        << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

class GameConfigTest : public game_model_testing::LogCaptureFixture {};

TEST_F(GameConfigTest, InstallsReplacesAndRefusesNothing) {
  auto first = std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 300}});
  auto second = std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 500}});
  GameConfig::SetData(first);
  // Level 1 returns Start, so 300 and 500 tell which configuration is installed.
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 300);
  GameConfig::SetData(second);
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 500);
  // The debug panel edits the installed asset itself.
  GameConfig::EditablePlayer()->StartDamage = 42;
  // The edit shows in the test's own pointer because SetData shares the object and does not copy
  // it.
  EXPECT_EQ(second->Player.StartDamage, 42);

  GameConfig::SetData(nullptr);
  // A null configuration leaves the installed one in place; the exact match on errors also shows
  // that the two earlier installs logged nothing.
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 500);
  EXPECT_EQ(errors, (std::vector<std::string>{"GameConfig.SetData: no configuration given"}));
}

// The installed asset and the edits to it belong to the run; without an engine every field reads
// its defaults and nothing can be installed or edited.
TEST_F(GameConfigTest, AConfigurationLastsTheRunItWasInstalledIn) {
  GameConfig::SetData(std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 300}}));
  GameConfig::EditablePlayer()->StartDamage = 42;
  // Destroys the fixture's engine and so ends the run; the reads below must give defaults, not the
  // 300 and 42 just set.
  owned.reset();
  const GameConfigData defaults;
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), defaults.CubeHealth.GetValue(1));
  EXPECT_EQ(GameConfig::Player().StartDamage, defaults.Player.StartDamage);
  EXPECT_EQ(GameConfig::EditablePlayer(), nullptr);
  // With no engine to hold it, the 500 must not show here or in the next run.
  GameConfig::SetData(std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 500}}));
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), defaults.CubeHealth.GetValue(1));

  // Opened on the same data folder, so the checks also show that neither the configuration nor the
  // edit was stored there.
  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), defaults.CubeHealth.GetValue(1));
  EXPECT_EQ(GameConfig::Player().StartDamage, defaults.Player.StartDamage);
}

}  // namespace
