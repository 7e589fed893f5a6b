// The debug menu in a game scene: only the debug switch brings it; its stage picker keeps views only
// for the stages in sight and loads the stage picked; the level and location buttons; the start-value
// sliders; and the reset of all progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/core/base_game_config.h"
#include "framework/services/service_save_data.h"
#include "game/model/game_config.h"
#include "game/model/locations_controller.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_record.h"
#include "game/screens/debug_menu.h"
#include "game/screens/debug_menu_template.h"
#include "game/screens/main_menu.h"
#include "game/screens/params_menu.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/top_menu.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ServiceSaveData;
using pellmoor::controllers::IncCoinsType;
using namespace pellmoor::menus;
using pellmoor::models::UserData;

// Drives the menu by simulated pointer input in a running scene, then reads the effects from the
// shared controllers, the saved records and the widgets' labels. The constructor installs the
// config and parameters before a scene loads, since the menus and controllers read them. A test
// sets up its progress first, enters with the debug switch on, and taps or drags by screen
// position. Where a tap asks for a reload, RunChange carries it out, and scene objects must then
// be looked up again, while the controllers live on across it.
class DebugMenuTest : public ScreensFixture {
 protected:
  DebugMenuTest() {
    auto config = std::make_shared<GameConfigData>();
    config->Player = {.StartHealth = 50, .StartDamage = 20, .StartReload = 1.5f};
    // Three locations give the location button a next one to move to; its test counts modulo this
    // 3.
    config->Locations.resize(3);
    GameConfig::SetData(config);
    const ValueSetting price{.Start = 100, .Koef = 2, .IncreaseType = IncreaseType::POW};
    ParamsController::Instance().Init(
        ParamsSettings{{ParamSetting("army", "Army", 0, "", price), ParamSetting("damage", "Damage", 0, "", price)}});
  }

  // The switch has to be set before the scene loads, because the main menu takes its link menus
  // from it at that time. A missing menu throws, since a gtest ASSERT cannot be used in a function
  // that returns a value.
  DebugMenu& EnterDebugGame() {
    BaseGameConfig::SetDebug(true);
    EnterGame();
    Run(2);
    auto* menu = engine.FindObjectOfType<DebugMenu>();
    if (!menu) throw std::runtime_error("no debug menu");
    return *menu;
  }
  // Press and release land on the same point in separate frames, so the UI handles each on its
  // own. The centre is worked out once, before the press, so a layout change during the tap does
  // not shift the release.
  void TapAt(const engine::ui::RectTransform& rect) {
    const engine::Vector2 at = rect.ScreenRect().Center();
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, at});
    Frame(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, at});
    Frame(FRAME);
  }
  // Covers the whole distance in a single move between press and release, one frame each. The
  // pointer may end far outside the object, which is how a slider is pushed past its limit.
  void Drag(const engine::GameObject& object, float pixels) {
    const engine::Vector2 at = object.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, at});
    Frame(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::MOVE, at + engine::Vector2{pixels, 0}});
    Frame(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, at + engine::Vector2{pixels, 0}});
    Frame(FRAME);
  }
  // Searches anew at each call; call it again after a scroll or a reload instead of keeping the
  // list.
  std::vector<DebugStageButton*> StageButtons() const { return owned->FindObjectsOfType<DebugStageButton>(); }
  std::filesystem::path DataFile(const char* name) const { return dataFolder / name; }
};

TEST_F(DebugMenuTest, OnlyTheDebugSwitchBringsTheDebugMenuAsTheThirdLinkMenu) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    BaseGameConfig::SetDebug(debug);
    SceneLoader::LoadScene("Main");
    RunChange();
    auto* main = engine.FindObjectOfType<MainMenu>();
    ASSERT_NE(main, nullptr);
    std::vector<std::string> links;
    // An empty handle becomes "gone", so a lost link shows up in the failed comparison instead of
    // being dereferenced.
    for (const auto& link : main->LinkMenus()) links.push_back(link ? link->Owner().Name() : "gone");
    std::vector<std::string> expected{"TopMenu", "ParamsMenu"};
    if (debug) expected.push_back("DebugMenu");
    EXPECT_EQ(links, expected);
    auto* menu = engine.FindObjectOfType<DebugMenu>(true);
    EXPECT_EQ(menu != nullptr, debug);
    if (menu) {
      EXPECT_TRUE(menu->IsShow());
    }
  }
}

TEST_F(DebugMenuTest, ThePickerShowsOnlyTheStagesInSightAndLoadsTheOnePicked) {
  UserDataController::Instance().SetStage(4);
  DebugMenu& menu = EnterDebugGame();
  DebugSelectStageView* picker = menu.SelectLevelView();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->Owner().ActiveSelf()) << "hidden until asked for";
  EXPECT_EQ(menu.Owner().Find(DEBUG_STAGE_BUTTON)->Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "4");
  TapAt(*menu.Owner().Find(DEBUG_STAGE_BUTTON)->GetComponent<engine::ui::RectTransform>());
  ASSERT_TRUE(picker->Owner().ActiveSelf());
  Run(2);

  ASSERT_EQ(picker->Cells().size(), 100u);
  EXPECT_EQ(picker->CountX(), 5);
  EXPECT_EQ(picker->Cells()[1]->Rect().x - picker->Cells()[0]->Rect().x, 155) << "cells 155 units apart";
  // Index 99 is column 99 % 5 = 4 and row 99 / 5 = 19, both from 0. Rows run down into negative y
  // and a rect's y is its lower edge: -3100, with the top at -3100 + 140 = -2960, 15 units below
  // the row above.
  EXPECT_EQ(picker->Cells()[99]->Rect(), (engine::Rect{4 * 155 + 15, -20 * 155, 140, 140})) << "column 5, row 20";
  // The 1020-unit window shows the first seven rows.
  const std::size_t shown = StageButtons().size();
  // Row 6, counted from 0, begins at 6 * 155 + 15 = 945, inside 1020; row 7 begins at 1100,
  // outside. Seven rows of five make 35.
  EXPECT_EQ(shown, 35u);
  for (DebugStageButton* button : StageButtons()) EXPECT_LE(button->Stage(), 35);

  // Scrolled to rows 7 to 13 (stages 36 to 70): the views are the same ones, bound anew.
  engine::ui::RectTransform* content = menu.Owner().Find(DEBUG_STAGE_SCROLL)->GetComponent<engine::ui::ScrollView>()->Content();
  // The window now spans 1085 to 2105. Row 6 ends exactly at 1085 and counts as out of sight; row
  // 13 begins at 2030 and is in, row 14 at 2185 is not.
  content->SetAnchoredPosition({0, 7 * 155});
  Run(2);
  EXPECT_EQ(owned->FindObjectsOfType<DebugStageButton>(true).size(), shown);
  DebugStageButton* stage37 = nullptr;
  // No break on finding 37, so the lower bound is checked for each button.
  for (DebugStageButton* button : StageButtons()) {
    EXPECT_GE(button->Stage(), 36);
    if (button->Stage() == 37) stage37 = button;
  }
  ASSERT_NE(stage37, nullptr);
  EXPECT_EQ(stage37->Owner().Name(), "37");
  EXPECT_EQ(stage37->Owner().Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "37");

  // A progress other than 0 beforehand, so that the 0 read after the tap proves that the pick
  // resets it.
  UserDataController::Instance().SetStageProgress(0.5f);
  TapAt(*stage37->Owner().GetComponent<engine::ui::RectTransform>());
  // Checked before RunChange: the stage is set and saved by the tap itself, ahead of the reload
  // that reads it.
  EXPECT_EQ(UserDataController::Instance().Stage(), 37);
  EXPECT_EQ(UserDataController::Instance().StageProgress(), 0);
  const std::optional<UserData> saved = ServiceSaveData::Load<UserData>(UserDataController::SAVE_FILENAME);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Stage(), 37);
  RunChange();
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded Loader", "loaded Main"}));
  DebugMenu* reloaded = engine.FindObjectOfType<DebugMenu>();
  ASSERT_NE(reloaded, nullptr);
  Run(2);
  EXPECT_EQ(reloaded->Owner().Find(DEBUG_STAGE_BUTTON)->Find("Label")->GetComponent<engine::ui::Text>()->GetText(), "37");
}

TEST_F(DebugMenuTest, TheLevelAndLocationButtonsAndTheStartValueSliders) {
  DebugMenu& menu = EnterDebugGame();
  const double coins = UserDataController::Instance().Coins();
  const int location = LocationsController::Instance().CurrentLocationIndex();
  TapAt(*menu.Owner().Find(DEBUG_LEVEL_BUTTON)->GetComponent<engine::ui::RectTransform>());
  TapAt(*menu.Owner().Find(DEBUG_LOCATION_BUTTON)->GetComponent<engine::ui::RectTransform>());
  EXPECT_EQ(UserDataController::Instance().Level(), 2);
  EXPECT_EQ(UserDataController::Instance().Coins(), coins) << "no level-up bonus";
  // The modulo covers the step from the last location, 2, back to 0.
  EXPECT_EQ(LocationsController::Instance().CurrentLocationIndex(), (location + 1) % 3);

  TapAt(*menu.Owner().Find(DEBUG_PARAMS_BUTTON)->GetComponent<engine::ui::RectTransform>());
  ASSERT_TRUE(menu.SelectParamsView()->Owner().ActiveSelf());
  Run(1);
  engine::GameObject& damage = *menu.Owner().Find(std::string(DEBUG_PARAMS_PANEL) + "/StartDamage/Slider");
  // Reads the text afresh at each call, so it follows the drags below.
  const auto label = [&damage] { return damage.Find("Value")->GetComponent<engine::ui::Text>()->GetText(); };
  EXPECT_EQ(label(), "20");
  // Limits 0 and 100: a tenth per pixel, stopped at the limit.
  Drag(damage, 60);
  // 20 + 60 * 0.1 = 26. The press is at the slider's centre, yet the value does not jump to the
  // middle; it moves by the distance dragged.
  EXPECT_FLOAT_EQ(GameConfig::Player().StartDamage, 26);
  EXPECT_EQ(label(), "26.00");
  Drag(damage, 1200);
  // 26 + 120 would be 146, so the upper limit holds it at 100.
  EXPECT_FLOAT_EQ(GameConfig::Player().StartDamage, 100);
  EXPECT_FLOAT_EQ(GameConfig::Player().StartHealth, 50) << "the other fields stay";
}

TEST_F(DebugMenuTest, ResetForgetsAllProgressAndReloadsTheFirstStage) {
  UserDataController& user = UserDataController::Instance();
  user.ChangeCoins(5000, IncCoinsType::NONE, {});
  user.SetStage(9);
  user.IncLevel();
  // Only "army" is raised, so the check after the reset covers one changed parameter and one
  // untouched.
  ParamsController::Instance().GetParam("army")->IncLevel();
  ParamsController::Instance().Save();
  engine.Store().SetInt("SettingsIsSound", 0);
  engine.Store().SetInt("MultiplierBonusDamage", 40);
  std::ofstream(DataFile("device_id")) << "kept";
  // A sibling whose name starts with the data folder's own name: a reset that reached beyond the
  // folder or matched by prefix would delete it.
  const std::filesystem::path outside = dataFolder.parent_path() / (dataFolder.filename().string() + "-neighbour");
  std::ofstream(outside) << "kept";
  DebugMenu& menu = EnterDebugGame();
  // Writes out pending saves, so the files are surely there before the reset and their absence
  // afterwards means something.
  ServiceSaveData::Flush();
  ASSERT_TRUE(std::filesystem::exists(DataFile("User.dat")));
  ASSERT_TRUE(std::filesystem::exists(DataFile("Params.dat")));

  TapAt(*menu.Owner().Find(DEBUG_RESET_BUTTON)->GetComponent<engine::ui::RectTransform>());
  RunChange();
  // Pending writes go out before the checks, so a save queued during the reset or the reload that
  // brought a file or key back would be caught.
  ServiceSaveData::Flush();
  engine.Store().Save();

  EXPECT_EQ(journal, (std::vector<std::string>{"loaded Loader", "loaded Main"}));
  EXPECT_EQ(user.Coins(), 200);
  EXPECT_EQ(user.Level(), 1);
  EXPECT_EQ(user.Stage(), 1);
  for (const char* name : {"army", "damage"}) EXPECT_EQ(ParamsController::Instance().GetParam(name)->Level(), 1) << name;
  EXPECT_FALSE(std::filesystem::exists(DataFile("User.dat")));
  EXPECT_FALSE(std::filesystem::exists(DataFile("Params.dat")));
  EXPECT_FALSE(engine.Store().HasKey("SettingsIsSound"));
  EXPECT_FALSE(engine.Store().HasKey("MultiplierBonusDamage"));
  EXPECT_TRUE(std::filesystem::exists(DataFile("device_id")));
  EXPECT_TRUE(std::filesystem::exists(outside));
  // Lies outside the data folder, so the test removes it itself.
  std::filesystem::remove(outside);
  // The next change saves the new record.
  user.ChangeCoins(1, IncCoinsType::NONE, {});
  const std::optional<UserData> saved = ServiceSaveData::Load<UserData>(UserDataController::SAVE_FILENAME);
  ASSERT_TRUE(saved);
  // 200 starting coins plus 1: the record is built from the reset state, with nothing left of the
  // 5000.
  EXPECT_EQ(saved->Coins(), 201);
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
