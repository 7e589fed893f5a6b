// The settings panel on the main screen: opened by its button, every toggle and the language
// button tapped through the event system, and each choice still there for a new engine on the
// same data folder; the saves' row going to the platform's hook and saying how it went.

#include <gtest/gtest.h>

#include "engine/ui/opacity_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/services/save_export_hook.h"
#include "framework/services/sound/service_settings.h"
#include "framework/services/sound/sound_templates.h"
#include "framework/services/sound/sounds_controller.h"
#include "game/screens/main_menu.h"
#include "game/screens/settings_panel.h"
#include "game/screens/tests/screens_fixture.h"

namespace org::vandrel::corvath::testing {
namespace {

using framework::services::SaveExportHook;
using framework::services::SaveTransferOutcome;
using framework::services::ServiceSettings;
using framework::services::sound::SoundsController;

// The tests read SoundsController::Instance(), so the fixture puts a controller into its scene,
// with the sound templates registered first, before a test enters the game.
class SettingsPanelTest : public ScreensFixture {
 protected:
  SettingsPanelTest() {
    framework::services::sound::RegisterSoundTemplates(engine.GetTemplates());
    scene.CreateObject("Sounds").AddComponent<SoundsController>();
  }

  // Which face each toggle shows: "On" or "Off", sound, music, vibration.
  static std::vector<std::string> Faces(const engine::GameObject& root) {
    // One entry for each toggle, in the fixed order sound, music, vibration, which the expected
    // lists rely on. The paths are looked up from the given root, so it serves both the main menu
    // and a bare canvas.
    std::vector<std::string> faces;
    for (const char* path : {SETTINGS_SOUND, SETTINGS_MUSIC, SETTINGS_VIBRATION}) {
      const engine::GameObject* on = root.Find(std::string(path) + "/On");
      const engine::GameObject* off = root.Find(std::string(path) + "/Off");
      // A face counts only when both children exist and exactly one is active. Both on, both off
      // or a missing child gives "?", which equals neither expected word, so a half-switched
      // toggle fails the comparison instead of passing as "Off".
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
  // The closed panel stays in the tree at alpha 0. It must not block the pointer then, or it could
  // take taps meant for the menu.
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_FALSE(panel->BlocksPointer());

  Tap(main, SETTINGS_BUTTON);
  // Gives the alpha time to reach its end value before it is compared with exactly 1.
  Run(30);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1);
  EXPECT_EQ(SoundsController::Instance()->SoundStateGroup(), framework::services::sound::AudioGroup::UI);
  EXPECT_EQ(Faces(main), (std::vector<std::string>{"On", "On", "On"}));
  // All three toggles start "On", so a single tap on each must leave "Off"; the one tap on the
  // language button must leave Russian.
  for (const char* path : {SETTINGS_SOUND, SETTINGS_MUSIC, SETTINGS_VIBRATION, SETTINGS_LANGUAGE}) Tap(main, path);
  EXPECT_EQ(Faces(main), (std::vector<std::string>{"Off", "Off", "Off"}));
  EXPECT_EQ(main.Find(std::string(SETTINGS_LANGUAGE) + "/Label")->GetComponent<engine::ui::Text>()->GetText(), "РУССКИЙ");

  Tap(main, SETTINGS_CLOSE);
  Run(30);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0);
  EXPECT_EQ(SoundsController::Instance()->SoundStateGroup(), framework::services::sound::AudioGroup::GAME);

  // Let go before a second engine opens the same dataFolder, so the checks below see what was
  // stored and not what the first run held in memory. main and panel belong to the first run and
  // are not used past here.
  owned.reset();
  engine::Engine restarted(engine::EngineSettings{.dataFolder = dataFolder});
  engine::Scene& next = restarted.Scenes().CreateScene("Next");
  framework::services::sound::RegisterSoundTemplates(restarted.GetTemplates());
  auto& sounds = next.CreateObject("Sounds").AddComponent<SoundsController>();
  engine::GameObject& canvas = next.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::UiRoot>();
  // The panel is built alone on a canvas, without the main menu, and must take its faces from the
  // stored choices, as nothing is tapped in this engine.
  BuildSettings(canvas);
  restarted.RunFrames(2, FRAME);
  EXPECT_FALSE(sounds.IsSoundEnabled());
  EXPECT_FALSE(sounds.IsMusicEnabled());
  EXPECT_FALSE(ServiceSettings::Instance().IsVibration());
  EXPECT_EQ(Faces(canvas), (std::vector<std::string>{"Off", "Off", "Off"}));
  EXPECT_EQ(restarted.Store().GetString(framework::services::ServiceLocalization::CURRENT_LANGUAGE_KEY), "Russian");
}

// Keeps each request's callback for the test to answer when it likes, as a page answers later.
class HeldHook final : public SaveExportHook {
 public:
  explicit HeldHook(bool canImport) : _canImport(canImport) {}
  bool CanImport() const override { return _canImport; }
  void Export(Done done) override { requests.emplace_back("export", std::move(done)); }
  void Import(Done done) override { requests.emplace_back("import", std::move(done)); }

  // Each entry pairs the kind of request with its callback, moved in and not yet answered; calling
  // second plays the platform's answer. The size tells how many requests the taps have made.
  std::vector<std::pair<std::string, Done>> requests;

 private:
  bool _canImport;
};

TEST_F(SettingsPanelTest, TheSavesRowAsksTheHookAndShowsItsAnswer) {
  // The test keeps its own pointer to the installed hook, to read and answer the requests.
  auto hook = std::make_shared<HeldHook>(true);
  SaveExportHook::Install(hook);
  EnterGame();
  engine::GameObject& main = engine.FindObjectOfType<MainMenu>()->Owner();
  const auto message = [&] { return main.Find(SETTINGS_SAVES_MESSAGE)->GetComponent<engine::ui::Text>()->GetText(); };
  Tap(main, SETTINGS_BUTTON);
  Run(30);
  ASSERT_TRUE(main.Find(SETTINGS_IMPORT)->ActiveInHierarchy());

  struct Case {
    const char* button;
    SaveTransferOutcome outcome;
    std::string shown;
  };
  // The order matters for the last case: the failed import before it leaves a message, so the
  // empty text proves that a successful import clears it, although its outcome carries "imported 3
  // files".
  const Case cases[] = {
      {SETTINGS_EXPORT, {true, "corvath-saves-2026-12-24.json"}, "Exported: corvath-saves-2026-12-24.json"},
      {SETTINGS_EXPORT, {false, "cannot write"}, "Nothing exported: cannot write"},
      {SETTINGS_IMPORT, {false, "not a JSON object; nothing changed"}, "Not imported: not a JSON object; nothing changed"},
      {SETTINGS_IMPORT, {true, "imported 3 files"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Emptied for each case, so that a size of 1 means this tap made exactly one request.
    hook->requests.clear();
    Tap(main, c.button);
    ASSERT_EQ(hook->requests.size(), 1u);
    EXPECT_EQ(hook->requests[0].first, c.button == SETTINGS_EXPORT ? "export" : "import");
    // The answer must show at once: no frame runs between it and the check of the message.
    hook->requests[0].second(c.outcome);
    EXPECT_EQ(message(), c.shown);
  }

  // Reopened, the panel shows no old answer; an answer after the panel is gone reaches nothing.
  Tap(main, SETTINGS_EXPORT);
  // The last case left the message empty, so a failed export puts a text there first; otherwise
  // the check after reopening would prove nothing.
  hook->requests.back().second({false, "late"});
  Tap(main, SETTINGS_CLOSE);
  Run(30);
  Tap(main, SETTINGS_BUTTON);
  Run(30);
  EXPECT_EQ(message(), "");
  Tap(main, SETTINGS_EXPORT);
  // Destroyed while the export is still unanswered; the two frames let the panel go before the
  // answer comes. No check follows, as the test only needs the late call to do no harm.
  main.Find("Settings")->Destroy();
  Run(2);
  hook->requests.back().second({false, "after the scene"});
}

TEST_F(SettingsPanelTest, TheSavesRowShowsOnlyWhatThePlatformOffers) {
  EnterGame();
  EXPECT_FALSE(engine.FindObjectOfType<MainMenu>()->Owner().Find(SETTINGS_SAVES)->ActiveSelf()) << "no hook";

  // The main menu's panel was made without a hook, so a second panel is built after this install
  // to see what an export-only hook offers.
  SaveExportHook::Install(std::make_shared<HeldHook>(false));
  engine::Scene& next = engine.Scenes().CreateScene("Next");
  engine::GameObject& canvas = next.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::UiRoot>();
  BuildSettings(canvas);
  Run(2);
  // Nothing opens this panel, yet its export button counts as active: closing hides the panel by
  // alpha and leaves its objects active.
  EXPECT_TRUE(canvas.Find(SETTINGS_EXPORT)->ActiveInHierarchy());
  EXPECT_FALSE(canvas.Find(SETTINGS_IMPORT)->ActiveInHierarchy());
}

}  // namespace
}  // namespace org::vandrel::corvath::testing
