// A stage frame on the voxel cube: a ring of 15 soldiers each hitting once, then the frame's upkeep
// (visibility every 10th frame, a drawer rebuild uploaded to the headless device every 5th, one
// draw), on grids of 10³ to 200³ voxels. The packed cube and a plain reading of the same rules
// (one heap object per voxel, full grid walks) run side by side on the same hits; the counters
// give each side's time per frame, their ratio, and each side's heap bytes per voxel.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/graphics.h"
#include "game/model/user_data_controller.h"
#include "game/stage/cube_drawer.h"
#include "game/stage/tests/plain_voxel_cube.h"
#include "game/stage/voxel_cube.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;
using engine::render::BufferId;
using engine::render::Graphics;
using org::vandrel::pellmoor::controllers::UserDataController;

constexpr int SOLDIERS = 15;
constexpr float VOXEL_EDGE = 0.1f;
constexpr double VOXEL_HEALTH = 1;
// Each hit destroys one or two voxels and leaves the next one damaged.
constexpr double HIT = 1.5 * VOXEL_HEALTH;
constexpr float FRAME = 1.0f / 60;

// The plain cube with a drawer that builds and uploads its buffers the same way.
class PlainStage {
 public:
  PlainStage(Vector3Int size, std::shared_ptr<const engine::render::Mesh> mesh)
      : _cube(size, VOXEL_EDGE, VOXEL_HEALTH * size.x * size.y * size.z), _mesh(std::move(mesh)) {
    _cube.Start(0, {});
    Upload();
  }
  ~PlainStage() {
    auto& device = Graphics::Device();
    instancing::Release(device, _position);
    instancing::Release(device, _args);
  }
  PlainVoxelCube& Cube() { return _cube; }
  void Frame() {
    if (_cube.Frame()) Upload();
    if (_position && _args) instancing::Draw(Graphics::Device(), _mesh, 0, _material, _args);
  }

 private:
  void Upload() {
    auto& device = Graphics::Device();
    instancing::Release(device, _position);
    if (!_args) _args = instancing::CreateArgsBuffer(device);
    if (_cube.Entries().empty()) return;
    _position = instancing::CreatePositionBuffer(device, _cube.Entries(), _material.get());
    instancing::UploadArgs(device, _args,
                           instancing::ArgsFor(_mesh.get(), 0, static_cast<std::uint32_t>(_cube.Entries().size())));
  }

  PlainVoxelCube _cube;
  std::shared_ptr<const engine::render::Mesh> _mesh;
  std::shared_ptr<engine::render::Material> _material = std::make_shared<engine::render::Material>("Voxel");
  BufferId _position, _args;
};

class Stage {
 public:
  explicit Stage(int edge)
      : _folder(std::filesystem::temp_directory_path() / ("corvath-bench-" + std::to_string(std::random_device()()))),
        _engine(std::make_unique<engine::Engine>(engine::EngineSettings{.dataFolder = _folder, .seed = 1})),
        _scene(_engine->Scenes().CreateScene("Main")),
        _size{edge, edge, edge} {
    UserDataController::Instance().Init();
    const float radius = static_cast<float>(edge) * VOXEL_EDGE * 0.5f + 2;
    for (int n = 0; n < SOLDIERS; ++n) {
      const float angle = static_cast<float>(n) * 2 * engine::PI / SOLDIERS;
      _soldiers.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    Rebuild();
  }
  ~Stage() {
    _plain.reset();
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // A fresh cube on both sides (after the last one has been destroyed).
  void Rebuild() {
    UserDataController::Instance().SetStageProgress(0);
    _plain.reset();
    engine::GameObject& object = _scene.CreateObject("VoxelCube");
    object.AddComponent<CubeDrawer>(CubeDrawer::Settings{.instanceMesh = _mesh, .instanceMaterial = _material});
    _packed = &object.AddComponent<VoxelCube>();
    _packed->Init(_size, VOXEL_EDGE, VOXEL_HEALTH * _size.x * _size.y * _size.z);
    _packedBytes = _packed->MemoryBytes();
    _plain = std::make_unique<PlainStage>(_size, _mesh);
    _plainBytes = _plain->Cube().MemoryBytes();
  }

  double PackedFrame() {
    const Clock::time_point start = Clock::now();
    for (Vector3 soldier : _soldiers) _packed->DamageVoxel(HIT, soldier, false);
    const bool alive = _packed->IsAlive();
    _engine->Step(FRAME);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!alive) _packed = nullptr;
    return seconds;
  }
  double PlainFrame() {
    const Clock::time_point start = Clock::now();
    for (Vector3 soldier : _soldiers) _plain->Cube().DamageVoxel(HIT, soldier);
    _plain->Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  bool Alive() const { return _packed != nullptr; }
  double Voxels() const { return static_cast<double>(_size.x) * _size.y * _size.z; }
  std::size_t PackedBytes() const { return _packedBytes; }
  std::size_t PlainBytes() const { return _plainBytes; }

 private:
  std::filesystem::path _folder;
  std::unique_ptr<engine::Engine> _engine;
  engine::Scene& _scene;
  Vector3Int _size;
  std::vector<Vector3> _soldiers;
  std::shared_ptr<const engine::render::Mesh> _mesh = engine::render::Mesh::UnitCube();
  std::shared_ptr<engine::render::Material> _material = std::make_shared<engine::render::Material>("Voxel");
  VoxelCube* _packed = nullptr;
  std::unique_ptr<PlainStage> _plain;
  std::size_t _packedBytes = 0, _plainBytes = 0;
};

// One iteration is one frame on each side; the reported time is the packed side's.
void BM_StageFrame(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  double packed = 0, plain = 0;
  for (auto _ : state) {
    const double packedFrame = stage.PackedFrame();
    plain += stage.PlainFrame();
    packed += packedFrame;
    state.SetIterationTime(packedFrame);
    if (!stage.Alive()) stage.Rebuild();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["packed_us"] = packed / frames * 1e6;
  state.counters["plain_us"] = plain / frames * 1e6;
  state.counters["plain_per_packed"] = plain / packed;
  state.counters["packed_B_per_voxel"] = static_cast<double>(stage.PackedBytes()) / stage.Voxels();
  state.counters["plain_B_per_voxel"] = static_cast<double>(stage.PlainBytes()) / stage.Voxels();
}

// Enough frames for many visibility passes and rebuilds; the plain 200³ side takes tens of
// milliseconds a frame, so it gets fewer.
BENCHMARK(BM_StageFrame)->Arg(10)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->Arg(50)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->Arg(100)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->Arg(200)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
