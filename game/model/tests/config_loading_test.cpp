// The configuration assets: the shipped files load, and a missing file or a missing, mistyped or
// unusable field is refused with one message naming the file and the field.

#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/tests/engine_fixture.h"
#include "game/model/game_config.h"
#include "game/model/params_settings.h"
#include "game/model/tests/log_capture.h"

namespace {

using nlohmann::json;

json Curve(double start, double koef, const char* kind = "POW") {
  return {{"Start", start}, {"Koef", koef}, {"Min", -1}, {"Max", -1}, {"IncreaseType", kind}};
}
json Color(double r, double g, double b) { return {{"r", r}, {"g", g}, {"b", b}, {"a", 1}}; }

json ValidGameConfig() {
  return {
      {"Player", {{"StartHealth", 100}, {"StartDamage", 10}, {"StartReload", 1.5}}},
      {"Locations", json::array({{{"WaterColor", Color(0, 0, 1)}, {"GroundColor", Color(0, 1, 0)}},
                                 {{"WaterColor", Color(0.5, 0.5, 1)}, {"GroundColor", Color(1, 1, 0)}}})},
      {"CubeHealth", Curve(300, 1.18)},
      {"Farm", Curve(10, 1.15)},
      {"Offline", Curve(30, 0.5, "KOEF")},
      {"LevelEarned", Curve(200, 1.2)},
      {"CoinsParamEarned", Curve(0.12, 1.15, "LOG")},
      {"MiningElements", {"Cube", "Tower"}},
  };
}

json ValidParamsSettings() {
  json settings = json::array();
  for (const char* name : {"army", "damage"})
    settings.push_back({{"Name", name}, {"Title", name}, {"MaxLevel", 15}, {"RewardId", ""}, {"_priceSetting", Curve(100, 1.15)}});
  return {{"Settings", settings}};
}

class ConfigLoadingTest : public ::testing::Test {
 protected:
  ConfigLoadingTest() { std::filesystem::create_directories(root / "config"); }
  ~ConfigLoadingTest() override { std::filesystem::remove_all(root); }

  void Write(const char* path, const json& value) { std::ofstream(root / path) << value.dump(); }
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
  EXPECT_EQ(names, (std::vector<std::string>{"army", "damage", "speed", "farm_offline", "earning"}));
}

TEST_F(ConfigLoadingTest, ReadsEveryField) {
  Write(GameConfigData::ASSET_PATH, ValidGameConfig());
  engine::Result<GameConfigData> config = assets.Load<GameConfigData>(GameConfigData::ASSET_PATH);
  ASSERT_TRUE(config.Ok()) << config.Error();
  EXPECT_EQ(config->Player.StartReload, 1.5f);
  ASSERT_EQ(config->Locations.size(), 2u);
  EXPECT_EQ(config->Locations[1].GroundColor, (engine::Color{1, 1, 0, 1}));
  EXPECT_EQ(config->CubeHealth.GetValue(3), 300 * 1.18 * 1.18);
  EXPECT_EQ(config->Offline.GetValue(3), 60);
  EXPECT_EQ(config->CoinsParamEarned.IncreaseType, IncreaseType::LOG);
  EXPECT_EQ(config->MiningElements, (std::vector<std::string>{"Cube", "Tower"}));

  Write(ParamsSettings::ASSET_PATH, ValidParamsSettings());
  engine::Result<ParamsSettings> params = assets.Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
  ASSERT_TRUE(params.Ok()) << params.Error();
  ASSERT_EQ(params->Settings.size(), 2u);
  EXPECT_EQ(params->Settings[1].Name, "damage");
  EXPECT_EQ(params->Settings[1].MaxLevel, 15);
  EXPECT_EQ(params->Settings[1].GetPrice(20), params->Settings[1].GetPrice(15));
}

struct BrokenCase {
  const char* what;
  std::function<void(json&)> breakIt;
  std::string fieldAndProblem;
};

TEST_F(ConfigLoadingTest, GameConfigErrorsNameTheFileAndTheField) {
  const BrokenCase cases[] = {
      {"missing field", [](json& j) { j["Player"].erase("StartReload"); }, "field 'Player.StartReload': missing"},
      {"mistyped curve field", [](json& j) { j["CubeHealth"]["Koef"] = "1.2"; }, "field 'CubeHealth.Koef': expected a number"},
      {"missing curve", [](json& j) { j.erase("Offline"); }, "field 'Offline': missing"},
      {"field deep in an array", [](json& j) { j["Locations"][1]["WaterColor"].erase("g"); },
       "field 'Locations[1].WaterColor.g': missing"},
      {"unknown curve kind", [](json& j) { j["Farm"]["IncreaseType"] = "EXP"; },
       "field 'Farm.IncreaseType': expected one of KOEF, LOG, POW, not 'EXP'"},
      {"curve kind as a number", [](json& j) { j["Farm"]["IncreaseType"] = 2; }, "field 'Farm.IncreaseType': expected a text"},
      {"template name not a text", [](json& j) { j["MiningElements"][1] = 3; }, "field 'MiningElements[1]': expected a text"},
      {"no locations", [](json& j) { j["Locations"] = json::array(); }, "field 'Locations': needs at least one location"},
      {"no templates", [](json& j) { j["MiningElements"] = json::array(); },
       "field 'MiningElements': needs at least one template name"},
  };
  for (const BrokenCase& c : cases) {
    json broken = ValidGameConfig();
    c.breakIt(broken);
    Write(GameConfigData::ASSET_PATH, broken);
    EXPECT_EQ(assets.Load<GameConfigData>(GameConfigData::ASSET_PATH).Error(),
              Prefix(GameConfigData::ASSET_PATH) + c.fieldAndProblem)
        << c.what;
  }
  std::filesystem::remove(root / GameConfigData::ASSET_PATH);
  EXPECT_EQ(assets.Load<GameConfigData>(GameConfigData::ASSET_PATH).Error(), Prefix(GameConfigData::ASSET_PATH) + "file not found");
}

TEST_F(ConfigLoadingTest, ParamsSettingsErrorsNameTheFileAndTheField) {
  const BrokenCase cases[] = {
      {"missing price field", [](json& j) { j["Settings"][1]["_priceSetting"].erase("Start"); },
       "field 'Settings[1]._priceSetting.Start': missing"},
      {"fractional highest level", [](json& j) { j["Settings"][0]["MaxLevel"] = 1.5; },
       "field 'Settings[0].MaxLevel': expected a whole number"},
      {"name twice", [](json& j) { j["Settings"][1]["Name"] = "army"; }, "field 'Settings[1].Name': 'army' is listed twice"},
      {"empty name", [](json& j) { j["Settings"][0]["Name"] = ""; }, "field 'Settings[0].Name': must not be empty"},
      {"not a list", [](json& j) { j["Settings"] = json::object(); }, "field 'Settings': expected an array"},
  };
  for (const BrokenCase& c : cases) {
    json broken = ValidParamsSettings();
    c.breakIt(broken);
    Write(ParamsSettings::ASSET_PATH, broken);
    EXPECT_EQ(assets.Load<ParamsSettings>(ParamsSettings::ASSET_PATH).Error(), Prefix(ParamsSettings::ASSET_PATH) + c.fieldAndProblem)
        << c.what;
  }
}

class GameConfigTest : public game_model_testing::LogCaptureFixture {};

TEST_F(GameConfigTest, InstallsReplacesAndRefusesNothing) {
  auto first = std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 300}});
  auto second = std::make_shared<GameConfigData>(GameConfigData{.CubeHealth = {.Start = 500}});
  GameConfig::SetData(first);
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 300);
  GameConfig::SetData(second);
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 500);
  // The debug panel edits the installed asset itself.
  GameConfig::Player().StartDamage = 42;
  EXPECT_EQ(second->Player.StartDamage, 42);

  GameConfig::SetData(nullptr);
  EXPECT_EQ(GameConfig::CubeHealth().GetValue(1), 500);
  EXPECT_EQ(errors, (std::vector<std::string>{"GameConfig.SetData: no configuration given"}));
}

}  // namespace
