#pragma once
// A run of the game's screens: the Updater, the logging console and an event system that survive
// scene loads, a portrait screen, the shipped texts in the device's language (English), the menu
// templates, the loader scene, and a game scene "Main" that holds only a UI root with the menus
// object. Scene loads go to one journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/tests/engine_fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/core/updater.h"
#include "framework/localization/localizations_data.h"
#include "framework/localization/service_localization.h"
#include "framework/menus/menus_controller.h"
#include "framework/scene/loader_scene.h"
#include "framework/scene/scene_loader.h"
#include "framework/scene/tests/scene_change.h"
#include "game/model/user_data_controller.h"
#include "game/screens/game_menus.h"

namespace org::vandrel::corvath::testing {

using framework::Log;
using framework::scene::SceneLoader;
using framework::template_::game::controllers::MenusController;
using pellmoor::controllers::UserDataController;

class ScreensFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float FRAME = 1.0f / 60;

  ScreensFixture() {
    engine.App().screenWidth = 720;
    engine.App().screenHeight = 1280;
    for (const char* name : {"Dispatcher", "Console", "EventSystem"}) engine.Scenes().DontDestroyOnLoad(scene.CreateObject(name));
    engine::Scene& persistent = engine.Scenes().PersistentScene();
    persistent.FindRoot("Dispatcher")->AddComponent<framework::Updater>();
    persistent.FindRoot("EventSystem")->AddComponent<engine::ui::EventSystem>();
    framework::testing::StartLoggingConsole(*persistent.FindRoot("Console"));
    engine::Result<framework::models::LocalizationsData> texts =
        framework::models::LocalizationsData::Load(engine.GetAssets(), engine.Log());
    if (!texts) throw std::runtime_error(texts.Error());
    framework::services::ServiceLocalization::Instance().Init(
        std::make_shared<const framework::models::LocalizationsData>(std::move(*texts)));
    Log::ClearLogs();

    RegisterGameMenus(engine.GetTemplates());
    framework::scene::RegisterLoaderScene(engine.Scenes());
    engine.Scenes().Register("Scenes/Main.scene", [](engine::Scene& main) {
      engine::GameObject& canvas = main.CreateObject("Canvas");
      auto& root = canvas.AddComponent<engine::ui::UiRoot>();
      root.SetScaleMode(engine::ui::ScaleMode::SCALE_WITH_SCREEN);
      root.SetReferenceResolution({1080, 1920});
      BuildGameMenus(main, canvas);
    });
    engine.Scenes().OnSceneLoaded().Subscribe([this](engine::Scene& loaded) { journal.push_back("loaded " + loaded.Name()); });
    UserDataController::Instance().Init();
  }
  ~ScreensFixture() override {
    // The engine goes first: unloading its scenes still writes to the journal.
    owned.reset();
  }

  // Frames until the scene change asked for has come and gone.
  void RunChange(int limit = 600) { framework::scene::testing::RunSceneChange(engine, FRAME, limit); }
  // The game scene, entered as the logo screen does.
  MenusController& EnterGame() {
    SceneLoader::LoadScene("Main");
    RunChange();
    journal.clear();
    MenusController* manager = MenusController::Instance();
    if (!manager) throw std::runtime_error("no menus controller in the game scene");
    return *manager;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame(FRAME);
  }
  // A finger's tap at the middle of the element at `path` below `object`.
  void Tap(const engine::GameObject& object, const std::string& path) {
    engine::GameObject* target = object.Find(path);
    ASSERT_NE(target, nullptr) << path;
    const engine::Vector2 at = target->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    engine.GetInput().PushPointer({engine::PointerPhase::DOWN, at});
    Frame(FRAME);
    engine.GetInput().PushPointer({engine::PointerPhase::UP, at});
    Frame(FRAME);
  }
  static std::vector<std::string> Logged(Log::LogType type) { return framework::testing::LoggedLines(type); }
  // Every label of the run, hidden ones too, with a word in Latin letters, but for multipliers such
  // as "x2" and "X3": after a switch to a language of another script, what stayed untranslated.
  std::vector<std::string> LatinLabels() const {
    const auto latin = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto untranslated = [&](const std::string& word) {
      const bool multiplier = word.size() > 1 && (word[0] == 'x' || word[0] == 'X') &&
                              std::all_of(word.begin() + 1, word.end(), digit);
      return !multiplier && std::any_of(word.begin(), word.end(), latin);
    };
    std::vector<std::string> found;
    for (const engine::ui::Text* label : owned->FindObjectsOfType<engine::ui::Text>(true)) {
      std::istringstream words(label->GetText());
      for (std::string word; words >> word;) {
        if (!untranslated(word)) continue;
        found.push_back(label->Owner().Name() + ": " + label->GetText());
        break;
      }
    }
    return found;
  }

  std::vector<std::string> journal;
};

}  // namespace org::vandrel::corvath::testing
