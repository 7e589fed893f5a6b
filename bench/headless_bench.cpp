// The whole game as the headless program plays it: seed 42, 30 stages, 1/60 s frames, the built-in
// player pressing the buttons. It reports how many game seconds run in a wall second, and the heap
// allocations per frame, counted by the counting allocator it links: over the whole run, in steady
// play from the first frame that has a stage on, and in the quiet frames of that play: those that
// make no component (no stage change, menu, soldier or effect), which should allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "app/built_in_player.h"
#include "app/game_content.h"
#include "app/platform_stand_ins.h"
#include "engine/core/engine.h"
#include "engine/core/tests/counting_allocator.h"
#include "game/stage/controller/stage.h"


namespace {

constexpr std::uint64_t SEED = 42;
constexpr int STAGES = 30;
constexpr float FRAME = 1.0f / 60;
constexpr double MAX_GAME_SECONDS = 3600;

struct RunFigures {
  int stagesWon = 0;
  double gameSeconds = 0;
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t steadyFrames = 0;
  std::uint64_t steadyAllocations = 0;
  std::uint64_t quietFrames = 0;
  std::uint64_t quietAllocations = 0;
};

// The headless player's loop without its printing: the same player, steps and stop rule.
RunFigures PlayOnce(const std::filesystem::path& folder) {
  RunFigures figures;
  engine::Engine engine({.dataFolder = folder, .app = {.bundleIdentifier = corvath::RELEASE_BUNDLE}, .seed = SEED});
  auto game = corvath::LoadGame(engine);
  if (!game) return figures;
  corvath::InstallPlatform(engine, game.Value()->adNetwork, {.ads = game.Value()->adsEnabled});

  const engine::Time& time = engine.GetTime();
  const double gameStart = time.TimeSinceStart();
  engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));
  corvath::BuiltInPlayer player(engine, false);
  bool steady = false;
  std::uint64_t steadyFrom = 0;
  const std::uint64_t start = engine::testing::AllocationCount();
  while (figures.stagesWon < STAGES && time.TimeSinceStart() - gameStart < MAX_GAME_SECONDS && !engine.QuitRequested()) {
    const std::uint64_t madeBefore = engine.ComponentsCreated();
    const std::uint64_t allocationsBefore = engine::testing::AllocationCount();
    player.BeforeFrame(time.TimeSinceStart() - gameStart);
    engine.Step(FRAME);
    ++figures.frames;
    if (steady) ++figures.steadyFrames;
    if (steady && engine.ComponentsCreated() == madeBefore) {
      ++figures.quietFrames;
      figures.quietAllocations += engine::testing::AllocationCount() - allocationsBefore;
    }
    if (!steady && Stage::Instance()) {
      steady = true;
      steadyFrom = engine::testing::AllocationCount();
    }
    if (player.TakeCollected()) ++figures.stagesWon;
  }
  const std::uint64_t end = engine::testing::AllocationCount();
  figures.allocations = end - start;
  figures.steadyAllocations = steady ? end - steadyFrom : 0;
  figures.gameSeconds = time.TimeSinceStart() - gameStart;
  return figures;
}

void BM_HeadlessGame(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("corvath-headless-bench-" + std::to_string(std::random_device()()));
  RunFigures figures;
  double gameSeconds = 0;
  for (auto _ : state) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);  // every run starts as a first launch
    figures = PlayOnce(folder);
    gameSeconds += figures.gameSeconds;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (figures.stagesWon < STAGES) {
    state.SkipWithError(("won only " + std::to_string(figures.stagesWon) + " stages").c_str());
    return;
  }
  auto perFrame = [](std::uint64_t count, std::uint64_t frames) {
    return frames ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
  };
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames"] = static_cast<double>(figures.frames);
  state.counters["allocs_per_frame"] = perFrame(figures.allocations, figures.frames);
  state.counters["steady_allocs_per_frame"] = perFrame(figures.steadyAllocations, figures.steadyFrames);
  state.counters["quiet_frames"] = static_cast<double>(figures.quietFrames);
  state.counters["quiet_allocs_per_frame"] = perFrame(figures.quietAllocations, figures.quietFrames);
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
