// corvath: the game's program.

#include <chrono>
#include <iostream>

#include "app/game_content.h"
#include "app/headless_player.h"
#include "app/load_test_scene.h"
#include "app/options.h"
#include "engine/core/engine.h"
#ifdef CORVATH_DESKTOP
#include "engine/desktop/run_windowed.h"
#include "engine/desktop/sdl_window.h"
#endif

namespace {

// The load test without a window: a fixed number of frames, timed.
int RunLoadTestHeadless(engine::Engine& engine, const corvath::Options& options) {
  constexpr int FRAMES = 120;
  engine.Scenes().LoadSceneAsync(corvath::LOAD_TEST_SCENE_PATH);
  engine.Step(options.frameTime);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < FRAMES; ++i) engine.Step(options.frameTime);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "load test: " << corvath::LOAD_TEST_INSTANCES << " instances, " << seconds * 1000 / FRAMES
            << " ms per headless frame\n";
  return 0;
}

int RunWindow(engine::Engine& engine, const std::string& firstScene, const corvath::Options& options) {
#ifdef CORVATH_DESKTOP
  if (!engine::desktop::DisplayAvailable()) {
    std::cerr << "corvath: no display to open a window on; run with --headless to play without one\n";
    return 1;
  }
  return engine::desktop::RunWindowed(engine, {.onStart = [&] { engine.Scenes().LoadSceneAsync(firstScene); },
                                               .screenshotPath = options.screenshot.value_or(""),
                                               .screenshotAfterSeconds = options.seconds});
#else
  (void)engine;
  (void)firstScene;
  (void)options;
  std::cerr << "corvath: this build has no window; run with --headless to play without one\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  corvath::Options options;
  if (std::optional<int> exitCode = corvath::ParseOptions(argc, argv, options)) return *exitCode;

  engine::Engine engine({.dataFolder = engine::ResolveDataFolder(options.dataDir),
                         .app = {.systemLanguage = engine::SystemLanguageFromEnvironment()},
                         .logEcho = &std::cerr});

  if (options.loadTest) {
    corvath::RegisterLoadTestScene(engine.Scenes());
    return options.headless ? RunLoadTestHeadless(engine, options) : RunWindow(engine, corvath::LOAD_TEST_SCENE_PATH, options);
  }

  engine::Result<std::shared_ptr<corvath::GameContent>> game = corvath::LoadGame(engine);
  if (!game) {
    std::cerr << "corvath: " << game.Error() << "\n";
    return 1;
  }
  if (!options.headless) return RunWindow(engine, engine.Scenes().ScenePathByBuildIndex(0), options);

  const corvath::HeadlessResult result = corvath::PlayHeadless(
      engine,
      {.seconds = options.seconds, .stages = options.stages, .frames = options.frames.value_or(-1), .frameTime = options.frameTime},
      std::cout);
  std::cout << "corvath: " << result.stagesWon << " stages won in " << result.gameSeconds << " game seconds ("
            << (result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0) << " game seconds per wall second)\n";
  return 0;
}
