// The game's menus in a real game scene: the start menu, the win menu's stage label, the sounds
// heard while the lose menu is up, every button of the win and lose menus tapped through the event
// system, and every label following a change of language at once.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/services/service_save_data.h"
#include "framework/services/sound/sound_templates.h"
#include "framework/services/sound/sounds_controller.h"
#include "game/model/user_data_record.h"
#include "game/screens/circle_scroll.h"
#include "game/screens/lose_menu.h"
#include "game/screens/main_menu.h"
#include "game/screens/tests/screens_fixture.h"
#include "game/screens/win_menu.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ServiceSaveData;
using pellmoor::models::UserData;

class ScreensTest : public ScreensFixture {
 protected:
  std::string StageText(const engine::GameObject& menu) {
    return menu.Find("Panel/StageText")->GetComponent<engine::ui::Text>()->GetText();
  }
};

TEST_F(ScreensTest, TheGameStartsOnTheMainMenuAndTheWinMenuReplacesItWithTheStage) {
  MenusController& manager = EnterGame();
  auto* main = engine.FindObjectOfType<MainMenu>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->IsShow());
  EXPECT_EQ(main->Owner().Parent()->Name(), "MainMenus");
  // A canvas of another scene is turned down.
  Log::ClearLogs();
  EXPECT_EQ(BuildGameMenus(engine.Scenes().CreateScene("Other"), *manager.Owner().Parent()), nullptr);
  EXPECT_EQ(Logged(Log::LogType::ERROR), std::vector<std::string>{"BuildGameMenus canvas 'Canvas' is not in scene 'Other'"});

  UserDataController::Instance().SetStage(3);
  manager.Show<WinMenu>();
  auto* win = engine.FindObjectOfType<WinMenu>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(StageText(win->Owner()), "STAGE 3 COMPLETE");
  EXPECT_FALSE(main->IsShow());
  Run(60);
  EXPECT_FALSE(main->Owner().ActiveSelf());
  // The strip stays still until a video has been watched.
  EXPECT_EQ(win->MultiplierScroll()->CurrentSpeed(), 0);

  manager.Show<LoseMenu>();
  auto* lose = engine.FindObjectOfType<LoseMenu>();
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(StageText(lose->Owner()), "STAGE 3");
  EXPECT_FALSE(win->IsShow());
}

TEST_F(ScreensTest, TheLoseMenuMutesTheGameWhileItIsUpAndHidingItBringsTheGameBack) {
  using framework::services::sound::AudioGroup;
  using framework::services::sound::SoundsController;
  framework::services::sound::RegisterSoundTemplates(engine.GetTemplates());
  scene.CreateObject("Sounds").AddComponent<SoundsController>();
  MenusController& manager = EnterGame();
  SoundsController& sounds = *SoundsController::Instance();
  sounds.ChangeSoundsState(AudioGroup::GAME);  // as the stage does when it starts

  manager.Show<LoseMenu>();
  EXPECT_EQ(sounds.SoundStateGroup(), AudioGroup::UI);
  Run(60);
  manager.Show<MainMenu>();
  EXPECT_EQ(sounds.SoundStateGroup(), AudioGroup::GAME);
}

TEST_F(ScreensTest, EveryLabelOfTheMenusFollowsALanguageChangeAtOnce) {
  MenusController& manager = EnterGame();
  UserDataController::Instance().SetStage(3);
  manager.Show<WinMenu>();
  Run(60);
  manager.Show<LoseMenu>();
  Run(60);
  auto* win = engine.FindObjectOfType<WinMenu>(true);
  auto* lose = engine.FindObjectOfType<LoseMenu>(true);
  ASSERT_NE(win, nullptr);
  ASSERT_NE(lose, nullptr);

  framework::services::ServiceLocalization::Instance().ChangeLanguage(framework::models::LanguageId::Russian);
  EXPECT_EQ(LatinLabels(), std::vector<std::string>{});
  EXPECT_EQ(StageText(win->Owner()), "ЭТАП 3 ПРОЙДЕН");
  EXPECT_EQ(StageText(lose->Owner()), "ЭТАП 3");
}

struct ButtonCase {
  const char* name;
  std::function<void(MenusController&)> show;
  const char* button;
  int stageAfter;  // from stage 9
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ScreensButtonTest : public ScreensTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ScreensButtonTest, ATapSavesTheStageThenReloadsTheGameSceneOnce) {
  const ButtonCase& c = GetParam();
  MenusController& manager = EnterGame();
  const engine::Handle<MenusController> oldManager = &manager;
  UserDataController& user = UserDataController::Instance();
  user.SetStage(9);
  user.SetStageProgress(0.5f);
  const double coins = user.Coins();
  c.show(manager);
  engine::GameObject& menu = *manager.Owner().Find(std::string("MainMenus/") + (c.stageAfter == 10 ? "WinMenu" : "LoseMenu"));
  Run(2);

  Tap(menu, c.button);
  // Saved before the reload has begun.
  ASSERT_TRUE(journal.empty());
  ServiceSaveData::Flush();
  std::optional<UserData> saved = ServiceSaveData::Load<UserData>(UserDataController::SAVE_FILENAME);
  const bool advanced = c.stageAfter == 10;
  if (advanced) {
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Stage(), 10);
    EXPECT_EQ(saved->StageProgress(), 0);
  }
  // Before the cover is up, a second tap changes nothing: the win menu ignores it, the scene
  // loader turns down a second change.
  Log::ClearLogs();
  menu.Find(c.button)->GetComponent<engine::ui::Button>()->Click();
  EXPECT_EQ(Logged(Log::LogType::ERROR),
            advanced ? std::vector<std::string>{}
                     : std::vector<std::string>{"SceneLoader.LoadScenes a change to 'Main' is running; 'Main' ignored"});
  RunChange();
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded Loader", "loaded Main"}));
  EXPECT_EQ(user.Stage(), c.stageAfter);
  EXPECT_FLOAT_EQ(user.StageProgress(), advanced ? 0 : 0.5f);
  EXPECT_EQ(user.Coins(), coins);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
  // The new scene starts over on its main menu.
  EXPECT_EQ(oldManager.Get(), nullptr);
  ASSERT_NE(MenusController::Instance(), nullptr);
  EXPECT_TRUE(MenusController::Instance()->IsShow<MainMenu>());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreensButtonTest,
    ::testing::Values(ButtonCase{"Collect", [](MenusController& m) { m.Show<WinMenu>(); }, WIN_COLLECT_BUTTON, 10},
                      ButtonCase{"Restore", [](MenusController& m) { m.Show<LoseMenu>(); }, LOSE_RESTORE_BUTTON, 9},
                      ButtonCase{"Close", [](MenusController& m) { m.Show<LoseMenu>(); }, LOSE_CLOSE_BUTTON, 9}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace org::vandrel::corvath::testing
