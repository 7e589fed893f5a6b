// Scene changes: the order and timing of fades, waits, unloads and loads, the data table's way to
// the new scene, and the new scene becoming the active one.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "framework/scene/tests/scene_fixture.h"

namespace org::vandrel::framework::scene::testing {
namespace {

using Journal = std::vector<std::string>;

// The time scale the change runs at: fades count unscaled time, waits scaled time.
class SceneLoaderTimingTest : public SceneFixture, public ::testing::WithParamInterface<float> {};

TEST_P(SceneLoaderTimingTest, TheChangeCoversWaitsSwapsScenesUncoversAndLeaves) {
  constexpr float FRAME = 0.01f;
  constexpr double TOLERANCE = 1.5 * FRAME;
  const float timeScale = GetParam();
  const double wait = 0.2 / timeScale;  // a 0.2 s wait, in unscaled seconds
  RegisterScenes({.loadThreadPriority = engine::LoadPriority::LOW});
  engine.GetTime().SetTimeScale(timeScale);
  SceneLoader::SetFadeColor({0.5f, 0, 0, 1});

  // Unscaled time of each step, from the scene events and the fade alpha seen after each frame.
  std::optional<double> oldUnloaded, newLoaded, loaderUnloaded, coverStart, coverEnd, uncoverStart, uncoverEnd;
  // The main camera while the new scene is being uncovered.
  const engine::render::Camera* mainWhileUncovering = nullptr;
  engine.Scenes().OnSceneUnloaded().Subscribe([&](const std::string& name) {
    if (name == "Test") oldUnloaded = engine.GetTime().UnscaledTime();
    if (name == SceneLoader::SCENE_LOADER_NAME) loaderUnloaded = engine.GetTime().UnscaledTime();
  });
  engine.Scenes().OnSceneLoaded().Subscribe([&](engine::Scene& loaded) {
    if (loaded.Name() == "Main") newLoaded = engine.GetTime().UnscaledTime();
  });

  SceneLoader::LoadScene("Main");
  EXPECT_EQ(engine.Scenes().BackgroundLoadingPriority(), engine::LoadPriority::HIGH);
  for (int i = 0; i < 400 && !loaderUnloaded; ++i) {
    Frame(FRAME);
    engine::Scene* loader = engine.Scenes().GetSceneByName(SceneLoader::SCENE_LOADER_NAME);
    if (!loader) continue;
    const auto* image = loader->FindComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), SceneLoader::FadeColor());
    const double now = engine.GetTime().UnscaledTime();
    const float alpha = image->DrawColor().a;
    if (!coverEnd && alpha == 0) coverStart = now;
    if (!coverEnd && alpha == 1) coverEnd = now;
    if (coverEnd && alpha == 1) uncoverStart = now;
    if (uncoverStart && !uncoverEnd) mainWhileUncovering = engine::render::Camera::Main();
    if (uncoverStart && !uncoverEnd && alpha == 0) uncoverEnd = now;
  }
  ASSERT_TRUE(coverStart && coverEnd && oldUnloaded && newLoaded && uncoverStart && uncoverEnd && loaderUnloaded);

  EXPECT_NEAR(*coverEnd - *coverStart, 0.2, TOLERANCE);
  // The unload is asked for when the wait ends and done at the start of the next frame.
  EXPECT_NEAR(*oldUnloaded - *coverEnd, wait + FRAME, TOLERANCE);
  EXPECT_EQ(*newLoaded, *oldUnloaded);
  EXPECT_NEAR(*uncoverStart - *newLoaded, wait, TOLERANCE);
  EXPECT_NEAR(*uncoverEnd - *uncoverStart, 0.2, TOLERANCE);
  EXPECT_NEAR(*loaderUnloaded - *uncoverEnd, wait + FRAME, TOLERANCE);

  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
  EXPECT_EQ(engine.Scenes().BackgroundLoadingPriority(), engine::LoadPriority::LOW);
  // The loader has switched its own camera off: the new scene's is the main one.
  EXPECT_EQ(mainWhileUncovering, engine.Scenes().GetSceneByName("Main")->FindComponent<engine::render::Camera>());
  // One frame of real time passes between asking for the scene and finding it loaded.
  const Journal logged = Logged(Log::LogType::SUCCESS);
  ASSERT_EQ(logged.size(), 1u);
  const std::string prefix = "time to load scene 'Main' = ";
  ASSERT_EQ(logged[0].rfind(prefix, 0), 0u) << logged[0];
  EXPECT_NEAR(std::stod(logged[0].substr(prefix.size())), FRAME, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SceneLoaderTimingTest, ::testing::Values(1.0f, 0.5f));

class SceneLoaderTest : public SceneFixture {};

TEST_F(SceneLoaderTest, EveryOtherSceneIsUnloadedBeforeTheNewOneLoads) {
  RegisterScenes();
  SceneLoader::LoadScenes("Main", "Side");
  RunChange();
  EXPECT_EQ(journal, (Journal{"loaded Loader", "unloaded Test", "loaded Main", "loaded Side", "unloaded Loader"}));

  // The scene loaded alongside by the last change goes too; the surviving objects stay.
  journal.clear();
  SceneLoader::LoadScene("Main");
  RunChange();
  EXPECT_EQ(journal, (Journal{"loaded Loader", "unloaded Main", "unloaded Side", "loaded Main", "unloaded Loader"}));
  EXPECT_EQ(engine.Scenes().SceneCount(), 1u);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
  EXPECT_NE(engine.Scenes().PersistentScene().FindRoot("Console"), nullptr);
}

TEST_F(SceneLoaderTest, TheTableReachesTheFirstRootSceneParamsBeforeTheSceneIsActive) {
  RegisterScenes();
  auto table = std::make_shared<DataTable>(DataTable{{"stage", 4}});
  SceneLoader::LoadScene("Main", table);
  RunChange();

  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].root, "Params1");
  EXPECT_EQ(delivered[0].data, table);
  EXPECT_TRUE(delivered[0].sceneLoaded);
  EXPECT_EQ(delivered[0].activeScene, SceneLoader::SCENE_LOADER_NAME);
  // Handed over once: the next SceneParams gets none.
  EXPECT_EQ(delivered[1].root, "Params2");
  EXPECT_EQ(delivered[1].data, nullptr);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");

  // Without a table nobody hears anything.
  delivered.clear();
  SceneLoader::LoadScene("Main");
  RunChange();
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
}

TEST_F(SceneLoaderTest, ARequestWhileAChangeRunsOrForASceneNotInTheListIsReportedAndIgnored) {
  RegisterScenes();
  SceneLoader::LoadScene("Nowhere");
  SceneLoader::LoadScenes("Main", "Elsewhere");
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Test");

  SceneLoader::LoadScene("Main");
  SceneLoader::LoadScene("Side");  // in the same frame
  Frame();
  SceneLoader::LoadScene("Side");  // while the loader runs
  RunChange();
  EXPECT_EQ(journal, (Journal{"loaded Loader", "unloaded Test", "loaded Main", "unloaded Loader"}));
  const std::string running = "SceneLoader.LoadScenes a change to 'Main' is running; 'Side' ignored";
  EXPECT_EQ(Logged(Log::LogType::ERROR),
            (Journal{"SceneLoader.LoadScenes no scene 'Nowhere' in the scene list",
                     "SceneLoader.LoadScenes no scene 'Elsewhere' in the scene list", running, running}));

  // Once it has ended the next change goes through.
  SceneLoader::LoadScene("Side");
  RunChange();
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Side");
}

TEST_F(SceneLoaderTest, TheFadeColourLastsTheRunItWasSetIn) {
  const engine::Color red{0.5f, 0, 0, 1};
  SceneLoader::SetFadeColor(red);
  EXPECT_EQ(SceneLoader::FadeColor(), red);
  owned.reset();
  EXPECT_EQ(SceneLoader::FadeColor(), engine::Color::Black());
  SceneLoader::SetFadeColor(red);  // no run to set it for
  engine::Engine next({.dataFolder = dataFolder, .seed = 1});
  EXPECT_EQ(SceneLoader::FadeColor(), engine::Color::Black());
}

}  // namespace
}  // namespace org::vandrel::framework::scene::testing
