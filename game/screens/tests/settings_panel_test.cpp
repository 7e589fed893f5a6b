// The settings panel on the main screen: opened by its button, every toggle and the language
// button tapped through the event system, and each choice still there for a new engine on the
// same data folder.

#include <gtest/gtest.h>

#include "engine/ui/opacity_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sound_templates.h"
#include "framework/services/sound/sounds_controller.h"
#include "game/screens/main_menu.h"
#include "game/screens/settings_panel.h"
#include "game/screens/tests/screens_fixture.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::ServiceSettings;
using framework::services::sound::SoundsController;

class SettingsPanelTest : public ScreensFixture {
 protected:
  SettingsPanelTest() {
    framework::services::sound::RegisterSoundTemplates(engine.GetTemplates());
    scene.CreateObject("Sounds").AddComponent<SoundsController>();
  }

  // Which face each toggle shows: "On" or "Off", sound, music, vibration.
  static std::vector<std::string> Faces(const engine::GameObject& root) {
    std::vector<std::string> faces;
    for (const char* path : {SETTINGS_SOUND, SETTINGS_MUSIC, SETTINGS_VIBRATION}) {
      const engine::GameObject* on = root.Find(std::string(path) + "/On");
      const engine::GameObject* off = root.Find(std::string(path) + "/Off");
      faces.push_back(on && off && on->ActiveSelf() != off->ActiveSelf() ? (on->ActiveSelf() ? "On" : "Off") : "?");
    }
    return faces;
  }
};

TEST_F(SettingsPanelTest, ChoicesMadeOnThePanelHoldAfterARestart) {
  EnterGame();
  engine::GameObject& main = engine.FindObjectOfType<MainMenu>()->Owner();
  auto* panel = main.Find(SETTINGS_MENU)->GetComponent<engine::ui::OpacityGroup>();
  Run(2);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_FALSE(panel->BlocksPointer());

  Tap(main, SETTINGS_BUTTON);
  Run(30);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  EXPECT_EQ(SoundsController::Instance()->SoundStateGroup(), framework::services::sound::AudioGroup::UI);
  EXPECT_EQ(Faces(main), (std::vector<std::string>{"On", "On", "On"}));
  for (const char* path : {SETTINGS_SOUND, SETTINGS_MUSIC, SETTINGS_VIBRATION, SETTINGS_LANGUAGE}) Tap(main, path);
  EXPECT_EQ(Faces(main), (std::vector<std::string>{"Off", "Off", "Off"}));
  EXPECT_EQ(main.Find(std::string(SETTINGS_LANGUAGE) + "/Label")->GetComponent<engine::ui::Text>()->GetText(), "РУССКИЙ");

  Tap(main, SETTINGS_CLOSE);
  Run(30);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_EQ(SoundsController::Instance()->SoundStateGroup(), framework::services::sound::AudioGroup::GAME);

  owned.reset();
  engine::Engine restarted(engine::EngineSettings{.dataFolder = dataFolder});
  engine::Scene& next = restarted.Scenes().CreateScene("Next");
  framework::services::sound::RegisterSoundTemplates(restarted.GetTemplates());
  auto& sounds = next.CreateObject("Sounds").AddComponent<SoundsController>();
  engine::GameObject& canvas = next.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::UiRoot>();
  BuildSettings(canvas);
  restarted.RunFrames(2, FRAME);
  EXPECT_FALSE(sounds.IsSoundEnabled());
  EXPECT_FALSE(sounds.IsMusicEnabled());
  EXPECT_FALSE(ServiceSettings::Instance().IsVibration());
  EXPECT_EQ(Faces(canvas), (std::vector<std::string>{"Off", "Off", "Off"}));
  EXPECT_EQ(restarted.Store().GetString(framework::services::ServiceLocalization::CURRENT_LANGUAGE_KEY), "Russian");
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
