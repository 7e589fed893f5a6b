// The shipped army assets: they register, build working soldiers and markers, and give a first
// stage of about half a minute. Broken assets: one message naming the file and the field, and
// nothing registered.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/army/army_templates.h"
#include "game/army/players_spawner.h"
#include "game/army/skinned_mesh_renderer.h"
#include "game/army/tap_view.h"
#include "game/army/tests/army_fixture.h"
#include "game/model/game_config.h"
#include "game/model/game_config_data.h"

namespace army_testing {
namespace {

class ArmyAssetsTest : public ArmyFixture {};

TEST_F(ArmyAssetsTest, ShippedTiersRegisterStrongerSoldiersAndAMarker) {
  engine::Result<ArmyTemplates> templates = RegisterArmyTemplates(engine);
  ASSERT_TRUE(templates.Ok()) << templates.Error();
  ASSERT_GE(templates->SoldierTemplates.size(), 3u);

  // Starting from 0 makes the first tier prove a positive rate; after that each tier must beat the
  // one listed before it.
  double previousDamagePerSecond = 0;
  for (const std::string& name : templates->SoldierTemplates) {
    engine::GameObject* soldier = engine.GetTemplates().Instantiate(name);
    ASSERT_NE(soldier, nullptr) << name;
    UserUnit* unit = soldier->GetComponent<UserUnit>();
    ASSERT_NE(unit, nullptr) << name;
    ASSERT_NE(unit->Data(), nullptr);
    // The registered name is the record's own name behind the soldiers' path: a record named
    // "Grunt" is found as "Soldiers/Grunt".
    EXPECT_EQ(ArmyTemplates::SOLDIERS_PATH + unit->Data()->TemplateName(), name);
    EXPECT_FLOAT_EQ(soldier->GetTransform().LocalScale().x, unit->Data()->Scale);
    ASSERT_NE(soldier->GetComponentInChildren<SkinnedMeshRenderer>(), nullptr);
    // The renderer must hold the record's own material. SoldierModel compares that pointer with
    // its skin source to notice a change of skin.
    EXPECT_EQ(soldier->GetComponentInChildren<SkinnedMeshRenderer>()->SharedMaterial(), unit->Data()->Material);
    const double damagePerSecond = unit->Data()->Damage() / unit->Data()->Reload();
    EXPECT_GT(damagePerSecond, previousDamagePerSecond) << name << " outguns the tier below";
    previousDamagePerSecond = damagePerSecond;
    // The fastest reload the "speed" upgrade offers stays above zero.
    const int speedMax = Param("speed").Setting()->MaxLevel;
    EXPECT_GT(unit->Data()->ReloadSetting().GetValue(speedMax), 0.0) << name;
  }
  engine::GameObject* marker = engine.GetTemplates().Instantiate(templates->TapMarkerTemplate);
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->GetComponent<TapView>(), nullptr);
  EXPECT_NE(marker->GetComponent<engine::ui::RectTransform>(), nullptr);
}

TEST_F(ArmyAssetsTest, FirstStageTakesAboutHalfAMinuteWithTheStartingUpgrades) {
  engine::Result<GameConfigData> config = engine.GetAssets().Load<GameConfigData>(GameConfigData::ASSET_PATH);
  ASSERT_TRUE(config.Ok()) << config.Error();
  engine::Result<ArmyTemplates> templates = RegisterArmyTemplates(engine);
  ASSERT_TRUE(templates.Ok()) << templates.Error();
  // The first stage's cube: health at level 1, six voxels along each side.
  VoxelCube& cube = AddCube(config->CubeHealth.GetValue(1), 6);
  // Goes empty when the cube is destroyed, which ends the loop below.
  engine::Handle<VoxelCube> alive(&cube);
  PlayersSpawner& ring = scene.CreateObject("Army").AddComponent<PlayersSpawner>(PlayersSpawner::Settings{templates->SoldierTemplates});
  ring.Init(8);
  ASSERT_NE(ring.Player(0), nullptr);
  EXPECT_EQ(ring.Player(1), nullptr) << "army level 1: one soldier";

  while (alive && Now() < 120) engine.Step(0.02f);
  // The loop also stops at 120 seconds, so a cube still alive here means the soldier was far too
  // slow.
  EXPECT_FALSE(alive);
  // Half a minute with five seconds of slack on either side, shot by the single soldier of army
  // level 1.
  EXPECT_GT(Now(), 25.0);
  EXPECT_LT(Now(), 35.0);
}

// A folder of army assets for one test: army.json listing one tier, and that tier's record.
class BrokenAssetsTest : public ::testing::Test {
 protected:
  // The folder members are initialised before this body runs, so `assets` already has its path.
  BrokenAssetsTest() { std::filesystem::create_directories(assets / "units"); }
  ~BrokenAssetsTest() override {
    // The overloads taking an error code don't throw on a failed removal, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
    std::filesystem::remove_all(data, ignored);
  }

  // A `min` of -1 sets no floor: the cases below let such a curve fall far beneath -1.
  static nlohmann::json Curve(double start, double koef, double min) {
    return {{"Start", start}, {"Koef", koef}, {"Min", min}, {"Max", -1}, {"IncreaseType", "KOEF"}};
  }
  static nlohmann::json GoodSoldier() {
    // Starts at 1 and never drops below 0.5, so it passes both as a damage (above 0) and as a
    // reload (at least 0.02).
    const nlohmann::json curve = Curve(1, -0.1, 0.5);
    return {{"Template", "Grunt"},
            {"_damageSetting", curve},
            {"_reloadSetting", curve},
            {"Material", {{"Shader", "Soldier"}, {"Color", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}}}},
            {"Scale", 1}};
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Register reads it.
  void Write(const std::string& path, const nlohmann::json& json) { std::ofstream(assets / path) << json.dump(); }
  // Lists the given record paths as tiers, beside a valid tap marker; an empty list gives an empty
  // "Soldiers" array.
  void WriteArmy(std::vector<std::string> tiers) {
    nlohmann::json soldiers = nlohmann::json::array();
    for (const std::string& tier : tiers) soldiers.push_back({{"Data", tier}, {"_angleToTargetAttack", 0}});
    Write("units/army.json", {{"Soldiers", soldiers}, {"TapMarker", {{"Size", 96}, {"Color", GoodSoldier()["Material"]["Color"]}}}});
  }
  std::string Register() {
    // A new engine per call, so templates registered by an earlier call can't affect this one.
    engine::Engine engine({.dataFolder = data, .assetsFolder = assets});
    engine::Result<ArmyTemplates> result = RegisterArmyTemplates(engine);
    // Must be read while the engine still lives; each call overwrites the answer of the one
    // before.
    registeredAnything =
        engine.GetTemplates().Contains("Soldiers/Grunt") || engine.GetTemplates().Contains(ArmyTemplates::TAP_MARKER_TEMPLATE);
    return result.Error();
  }

  std::filesystem::path assets = engine::testing::FreshTempFolder();
  std::filesystem::path data = engine::testing::FreshTempFolder();
  bool registeredAnything = false;
};

TEST_F(BrokenAssetsTest, ABrokenSoldierRecordNamesItsFileAndField) {
  struct Case {
    const char* pointer;  // the JSON pointer changed, as in "/Scale"
    nlohmann::json value;  // null removes it
    const char* field;
    const char* problem;
  };
  // Curves are checked at level 1 and at a huge level, since a falling curve may only fail far
  // out. Without a floor the reload reaches about 1 - 0.1 * 2147483645, the -2.14748e+08 in the
  // message. With a floor of 0.01 it starts at a valid 1 and still ends below 0.02.
  const std::vector<Case> cases = {
      {"/_damageSetting", nullptr, "_damageSetting", "missing"},
      {"/_reloadSetting/Start", "fast", "_reloadSetting.Start", "expected a number"},
      {"/_reloadSetting", Curve(0, 0, -1), "_reloadSetting", "0 at level 1; expected at least 0.02 at every level"},
      {"/_reloadSetting/Min", -1, "_reloadSetting", "-2.14748e+08 at level 2147483646; expected at least 0.02"},
      {"/_reloadSetting/Min", 0.01, "_reloadSetting", "0.01 at level 2147483646; expected at least 0.02"},
      {"/_damageSetting", Curve(-10, 0, -1), "_damageSetting", "-10 at level 1; expected above 0 at every level"},
      {"/_damageSetting/Min", 0, "_damageSetting", "0 at level 2147483646; expected above 0"},
      {"/_damageSetting/IncreaseType", "CUBE", "_damageSetting.IncreaseType", "expected KOEF or POW, not 'CUBE'"},
      {"/_damageSetting/IncreaseType", "LOG", "_damageSetting.IncreaseType", "LOG has no formula"},
      {"/Scale", -1, "Scale", "above 0"},
      {"/Scale", 1e39, "Scale", "expected a number from -3.4e38 to 3.4e38"},
      {"/Template", "", "Template", "soldier template"},
      {"/Template", "../TapMarker", "Template", "without '/'"},
      {"/Material/Color/g", nullptr, "Material.Color.g", "missing"},
      {"/_coinsMultiplier", "double", "_coinsMultiplier", "expected a number"},
      {"/_coinsMultiplier", -1, "_coinsMultiplier", "at least 0"},
  };
  WriteArmy({"units/soldier.json"});
  for (const Case& c : cases) {
    // Each case starts from a good record and changes one value, so the error can only come from
    // that value. Assigning through a pointer also adds absent keys, which is how
    // "_coinsMultiplier" gets in.
    nlohmann::json soldier = GoodSoldier();
    const nlohmann::json::json_pointer pointer(c.pointer);
    // A key is erased through its parent: "/Material/Color/g" finds the colour object and removes
    // "g" from it.
    if (c.value.is_null()) soldier[pointer.parent_pointer()].erase(pointer.back());
    else soldier[pointer] = c.value;
    Write("units/soldier.json", soldier);
    const std::string error = Register();
    // The message joins nested fields with dots, so "/Material/Color/g" is reported as
    // 'Material.Color.g'.
    EXPECT_NE(error.find("units/soldier.json: field '" + std::string(c.field) + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // The tap marker is valid in all these cases, so one bad soldier must hold back the marker
    // too.
    EXPECT_FALSE(registeredAnything) << c.pointer;
  }
  // The unchanged record must register, which shows that the failures above came from the changes
  // and not from the base record.
  Write("units/soldier.json", GoodSoldier());
  EXPECT_EQ(Register(), "");
  EXPECT_TRUE(registeredAnything);
}

TEST_F(BrokenAssetsTest, ASoldierNamedLikeAnotherTemplateTakesNoOnesPlace) {
  nlohmann::json soldier = GoodSoldier();
  // The soldier takes the marker's exact name; only the path put in front of it keeps the two
  // apart.
  soldier["Template"] = ArmyTemplates::TAP_MARKER_TEMPLATE;
  Write("units/soldier.json", soldier);
  WriteArmy({"units/soldier.json"});
  engine::Engine engine({.dataFolder = data, .assetsFolder = assets});
  engine::Scene& scene = engine.Scenes().CreateScene("Test");
  engine::Result<ArmyTemplates> templates = RegisterArmyTemplates(engine);
  ASSERT_TRUE(templates.Ok()) << templates.Error();
  EXPECT_EQ(templates->SoldierTemplates, (std::vector<std::string>{"Soldiers/TapMarker"}));
  engine::GameObject* marker = engine.GetTemplates().Instantiate(ArmyTemplates::TAP_MARKER_TEMPLATE, scene);
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->GetComponent<TapView>(), nullptr);
  // Had the soldier replaced the marker's template, the object made from that name would carry a
  // UserUnit.
  EXPECT_EQ(marker->GetComponent<UserUnit>(), nullptr);
}

TEST_F(BrokenAssetsTest, TheTierListMustNameDistinctReadableRecords) {
  Write("units/soldier.json", GoodSoldier());
  // The same record twice means the same template name twice, and the second entry is the one
  // refused.
  WriteArmy({"units/soldier.json", "units/soldier.json"});
  EXPECT_NE(Register().find("units/soldier.json: field 'Template': 'Grunt' is already"), std::string::npos);
  WriteArmy({"units/missing.json"});
  EXPECT_NE(Register().find("units/missing.json"), std::string::npos);
  // An army without tiers is an error in the army file itself, not in a soldier's record.
  WriteArmy({});
  EXPECT_NE(Register().find("units/army.json: field 'Soldiers'"), std::string::npos);
  EXPECT_FALSE(registeredAnything);
}

}  // namespace
}  // namespace army_testing
