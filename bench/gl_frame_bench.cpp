// Frame time of the desktop device at 1280 × 720 for one instanced indirect draw of 10 000,
// 100 000 and 1 000 000 cubes (a ring of small cubes around the camera's target, as the load
// test draws it), with the frame's other passes (empty UI, no meshes) and the resolve, with and
// without anti-aliasing.
// Each frame waits for the GPU to finish, so the time is the GPU's too. Run it on a display, or under
// `xvfb-run -a -s "-screen 0 1280x720x24"` for Mesa's software renderer.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/desktop/input_pump.h"
#include "engine/desktop/sdl_window.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"

namespace {

using engine::render::Graphics;

struct Entry {
  float x, y, z, scale;
};

class RingDrawer : public engine::Component {
 public:
  std::shared_ptr<const engine::render::Mesh> mesh = engine::render::Mesh::UnitCube();
  std::shared_ptr<engine::render::Material> material = std::make_shared<engine::render::Material>("Voxel");
  engine::render::BufferId positions, args;

  void Build(std::uint32_t count) {
    auto& device = Graphics::Device();
    positions = device.CreateBuffer({.count = count, .stride = sizeof(Entry)});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::span<Entry> place = device.BeginWrite<Entry>(positions, count);
    for (Entry& entry : place) {
      const float angle = unit(random) * 6.2831855f, distance = 2 + 18 * unit(random);
      entry = {distance * std::sin(angle), -2 + 4 * unit(random), distance * std::cos(angle), 0.15f + 0.25f * unit(random)};
    }
    device.EndWrite(positions);
    material->SetBuffer("positionBuffer", positions);
    args = device.CreateBuffer({.kind = engine::render::BufferKind::INDIRECT_ARGUMENTS, .count = 1,
                                .stride = engine::render::INDIRECT_ARGS_STRIDE});
    const engine::render::IndirectArgs words{.indexCountPerInstance = 36, .instanceCount = count};
    device.SetData(args, std::span<const engine::render::IndirectArgs>(&words, 1));
  }
  void Update() override {
    Graphics::Device().DrawMeshInstancedIndirect(
        {.mesh = mesh, .material = material, .argsBuffer = args, .bounds = {{0, 0, 0}, {100, 100, 100}}});
  }
};

void BM_GlFrame(benchmark::State& state) {
  std::string error;
  auto window = engine::desktop::SdlWindow::Open({.width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false}, error);
  if (!window) {
    state.SkipWithError(("no OpenGL 3.3 context: " + error).c_str());
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("corvath-bench-" + std::to_string(std::random_device()()));
  {
    engine::Engine engine(engine::EngineSettings{.dataFolder = folder, .seed = 1});
    auto owned = std::make_unique<engine::gl::GlRenderDevice>(
        engine::gl::GlRenderDevice::Def{.msaaSamples = static_cast<int>(state.range(1))});
    engine::gl::GlRenderDevice& device = *owned;
    device.SetTargetSize(window->PixelWidth(), window->PixelHeight());
    engine::desktop::ApplyScreenSize(engine, window->PixelWidth(), window->PixelHeight());
    device.SetPresentHook([&device] { device.Finish(); });
    Graphics::SetDevice(std::move(owned));

    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 12, -30});
    cameraObject.GetTransform().LookAt({0, 0, 0});
    cameraObject.AddComponent<engine::render::Camera>().SetMain(true);
    scene.CreateObject("Ring").AddComponent<RingDrawer>().Build(static_cast<std::uint32_t>(state.range(0)));
    engine.Step(1.0f / 60);  // programs compile and the mesh uploads outside the timing

    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["instances"] = static_cast<double>(device.LastFrameStats().instances);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Graphics::SetDevice(nullptr);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// Arguments: instances, multisamples (0 shows what the anti-aliasing costs).
BENCHMARK(BM_GlFrame)
    ->ArgNames({"instances", "msaa"})
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {4, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
