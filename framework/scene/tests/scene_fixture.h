#pragma once
// An engine with a logging console and a scene list: "Logo", the loader scene and "Main", whose
// roots are "World" (nothing), then "Params1" and "Params2" (each a SceneParams with a recorder),
// and "Camera" (the main camera); and "Side", loaded alongside. Scene loads and unloads go to one journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "engine/render/camera.h"
#include "framework/core/log.h"
#include "framework/core/tests/logged_lines.h"
#include "framework/core/tests/logging_console.h"
#include "framework/scene/loader_scene.h"
#include "framework/scene/scene_loader.h"
#include "framework/scene/scene_params.h"
#include "framework/scene/tests/scene_change.h"

namespace org::vandrel::framework::scene::testing {

// What a SceneParams subscriber saw when the table came.
struct Delivery {
  std::string root;
  DataTableRef data;
  std::string activeScene;
  bool sceneLoaded;
};

inline std::vector<Delivery>* deliveries = nullptr;

struct ParamsRecorder final : engine::Component {
  void Awake() override {
    Owner().GetComponent<SceneParams>()->OnSetData().Subscribe([this](const DataTableRef& data) {
      engine::Scene* active = GetEngine().Scenes().ActiveScene();
      if (deliveries)
        deliveries->push_back({Owner().Name(), data, active ? active->Name() : "", Owner().GetScene().IsLoaded()});
    });
  }
};

class SceneFixture : public engine::testing::EngineFixture {
 protected:
  SceneFixture() {
    deliveries = &delivered;
    // Kept out of the scenes a change unloads, or the logger would fall silent with it.
    engine::GameObject& console = scene.CreateObject("Console");
    engine.Scenes().DontDestroyOnLoad(console);
    framework::testing::StartLoggingConsole(console);
    engine.Scenes().OnSceneLoaded().Subscribe([this](engine::Scene& loaded) { journal.push_back("loaded " + loaded.Name()); });
    engine.Scenes().OnSceneUnloaded().Subscribe([this](const std::string& name) { journal.push_back("unloaded " + name); });
  }
  ~SceneFixture() override {
    // The engine goes first: unloading its scenes still writes to this fixture's journal.
    owned.reset();
    deliveries = nullptr;
  }

  void RegisterScenes(LoaderSceneDef loader = {}) {
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register("Scenes/Logo.scene", [](engine::Scene&) {});
    RegisterLoaderScene(scenes, std::move(loader));
    scenes.Register("Scenes/Main.scene", [](engine::Scene& main) {
      main.CreateObject("World");
      for (const char* name : {"Params1", "Params2"}) {
        engine::GameObject& root = main.CreateObject(name);
        root.AddComponent<SceneParams>();
        root.AddComponent<ParamsRecorder>();
      }
      main.CreateObject("Camera").AddComponent<engine::render::Camera>().SetMain(true);
    });
    scenes.Register("Scenes/Side.scene", [](engine::Scene&) {});
  }

  // Frames of `frame` seconds until the loader scene has come and gone.
  void RunChange(float frame = 0.01f, int limit = 1000) { RunSceneChange(engine, frame, limit); }

  static std::vector<std::string> Logged(Log::LogType type) { return framework::testing::LoggedLines(type); }

  std::vector<std::string> journal;
  std::vector<Delivery> delivered;
};

}  // namespace org::vandrel::framework::scene::testing
