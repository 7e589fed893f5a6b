// One frame of a real stage: the game scene with a full ring of 15 soldiers shooting the smallest
// (stage 101: the 10 × 10 × 10 cube) or the largest (stage 105: the 24 × 3 × 20 slab) mining
// element, whose health at those stages outlasts the run.
// - BM_StageFrameGl: the whole frame on the desktop device at 1280 × 720, waiting for the GPU to
//   finish, so it includes the driver's rasterising. Run it on a display, or under
//   `xvfb-run -a -s "-screen 0 1280x720x24"` for Mesa's software renderer.
// - BM_StageFrameOwnCode: the same frames on the headless device, which records the draws: our own
//   code alone (simulation, buffer building and draw submission), without any driver.
// Both report the heap allocations a frame makes, counted by the counting allocator it links.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/tests/counting_allocator.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/stage.h"
#include "game/stage/voxel_cube.h"

#ifdef CORVATH_DESKTOP
#include "engine/desktop/input_pump.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/graphics.h"
#endif


namespace {

using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::UserDataController;

constexpr float FRAME = 1.0f / 60;

std::filesystem::path FreshFolder() {
  return std::filesystem::temp_directory_path() / ("corvath-stage-bench-" + std::to_string(std::random_device()()));
}

// Loads the game on `engine`, plays into the stage's scene with a full ring and lets every
// soldier wake up. False (with the state's error set) when the game cannot be loaded.
bool EnterStage(engine::Engine& engine, int stage, benchmark::State& state) {
  engine::Result<std::shared_ptr<corvath::GameContent>> game = corvath::LoadGame(engine);
  if (!game) {
    state.SkipWithError(game.Error().c_str());
    return false;
  }
  engine.Scenes().LoadSceneAsync(engine.Scenes().ScenePathByBuildIndex(0));
  for (int i = 0; i < 1200 && !Stage::Instance(); ++i) {
    engine.Step(FRAME);
    if (UserDataController::Instance().HasRecord() && UserDataController::Instance().Stage() != stage)
      UserDataController::Instance().SetStage(stage);
  }
  if (!Stage::Instance()) {
    state.SkipWithError("the game scene did not load");
    return false;
  }
  auto* army = ParamsController::Instance().GetParam("army");
  while (army && army->Level() < 15) army->IncLevel();
  for (int i = 0; i < 180; ++i) engine.Step(FRAME);
  return true;
}

// Steps `engine` once per iteration and reports the allocations per frame.
void RunFrames(engine::Engine& engine, benchmark::State& state) {
  const std::uint64_t before = engine::testing::AllocationCount();
  for (auto _ : state) engine.Step(FRAME);
  const std::uint64_t made = engine::testing::AllocationCount() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void ReportStage(engine::Engine& engine, benchmark::State& state) {
  if (VoxelCube* cube = engine.FindObjectOfType<VoxelCube>()) {
    state.counters["visible"] = static_cast<double>(cube->VisibleCellCount());
    state.counters["alive"] = cube->IsAlive() ? 1 : 0;
  }
}

void BM_StageFrameOwnCode(benchmark::State& state) {
  const auto folder = FreshFolder();
  {
    engine::Engine engine(engine::EngineSettings{.dataFolder = folder, .seed = 1});
    if (EnterStage(engine, static_cast<int>(state.range(0)), state)) {
      RunFrames(engine, state);
      ReportStage(engine, state);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StageFrameOwnCode)->ArgName("stage")->Arg(101)->Arg(105)->Unit(benchmark::kMicrosecond);

#ifdef CORVATH_DESKTOP
void BM_StageFrameGl(benchmark::State& state) {
  std::string error;
  auto window = engine::desktop::SdlWindow::Open(
      {.width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false}, error);
  if (!window) {
    state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
    return;
  }
  const auto folder = FreshFolder();
  {
    engine::Engine engine(engine::EngineSettings{.dataFolder = folder, .seed = 1});
    auto owned = std::make_unique<engine::gl::GlRenderDevice>(engine::gl::GlRenderDevice::Def{});
    owned->SetTargetSize(window->PixelWidth(), window->PixelHeight());
    owned->SetPresentHook([device = owned.get()] { device->Finish(); });
    engine::desktop::ApplyScreenSize(engine, window->PixelWidth(), window->PixelHeight());
    engine::render::Graphics::SetDevice(std::move(owned));
    if (EnterStage(engine, static_cast<int>(state.range(0)), state)) {
      RunFrames(engine, state);
      ReportStage(engine, state);
    }
    engine::render::Graphics::SetDevice(nullptr);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StageFrameGl)->ArgName("stage")->Arg(101)->Arg(105)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
