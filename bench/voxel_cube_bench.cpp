// Stage frames on the voxel cube: a ring of 15 soldiers, each firing once per reload of the army's
// first soldier (read from its stats record, at level 1) from a phase of its own, then the frame's
// upkeep (visibility every 10th frame, a drawer refresh uploaded to the headless device every 5th,
// one draw), on grids of 10³ to 200³ voxels. The packed cube and a plain reading of the same rules
// (one heap object per voxel, full grid walks, a full rebuild of the entries every 5th frame) run
// side by side on the same hits.
//
// Each run is a window of frames, refresh frames included; the counters give each side's mean and
// 99th-percentile frame, the ratio of their means, and each side's heap bytes per voxel. The
// second argument is the share of the cube, in percent, that the window's hits destroy: 0 for the
// usual hit of one or two voxels, more for a cube that largely dies during the window.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/graphics.h"
#include "game/army/army_templates.h"
#include "game/army/unit_data.h"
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
// The usual hit destroys one or two voxels and leaves the next one damaged.
constexpr double HIT = 1.5 * VOXEL_HEALTH;
constexpr float FRAME = 1.0f / 60;

// Seconds between two shots of a soldier of the army's first tier at level 1; 0 when the game's
// records cannot be read.
double SoldierReload(const engine::Engine& engine) {
  const engine::Assets& assets = engine.GetAssets();
  engine::Result<ArmyConfig> army = assets.Load<ArmyConfig>(ArmyConfig::ASSET_PATH);
  if (!army || army->Soldiers.empty()) return 0;
  engine::Result<UnitData> soldier = assets.Load<UnitData>(army->Soldiers.front().Data);
  return soldier ? soldier->Reload() : 0;
}

double Mean(const std::vector<double>& samples) {
  double sum = 0;
  for (double s : samples) sum += s;
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// The smallest sample at least `share` of all samples are at or below.
double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, samples.size()) - 1);
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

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
  // Hits destroy `dyingShare` of the cube over `windowFrames` frames; with 0, HIT each.
  Stage(int edge, double dyingShare, std::int64_t windowFrames)
      : _folder(std::filesystem::temp_directory_path() / ("corvath-bench-" + std::to_string(std::random_device()()))),
        _engine(std::make_unique<engine::Engine>(engine::EngineSettings{.dataFolder = _folder, .seed = 1})),
        _scene(_engine->Scenes().CreateScene("Main")),
        _size{edge, edge, edge},
        _reload(SoldierReload(*_engine)) {
    UserDataController::Instance().Init();
    const double shots = static_cast<double>(windowFrames) * FRAME / _reload * SOLDIERS;
    _hit = dyingShare > 0 && _reload > 0 ? std::max(HIT, dyingShare * Voxels() * VOXEL_HEALTH / shots) : HIT;
    const float radius = static_cast<float>(edge) * VOXEL_EDGE * 0.5f + 2;
    for (int n = 0; n < SOLDIERS; ++n) {
      const float angle = static_cast<float>(n) * 2 * engine::PI / SOLDIERS;
      // Soldiers join the ring at different moments, so each fires from a phase of its own.
      _soldiers.push_back({.position = {radius * std::cos(angle), 0, radius * std::sin(angle)},
                           .leftReload = _engine->GetRandom().Range(0.0f, static_cast<float>(_reload))});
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
    CubeDrawer& drawer = object.AddComponent<CubeDrawer>(CubeDrawer::Settings{.instanceMesh = _mesh, .instanceMaterial = _material});
    _packed = &object.AddComponent<VoxelCube>();
    _packed->Init(_size, VOXEL_EDGE, VOXEL_HEALTH * _size.x * _size.y * _size.z);
    _packedBytes = _packed->MemoryBytes() + drawer.MemoryBytes();
    _plain = std::make_unique<PlainStage>(_size, _mesh);
    _plainBytes = _plain->Cube().MemoryBytes();
  }

  // Which soldiers fire this frame; the same shots go to both sides.
  void Aim() {
    _firing.clear();
    for (Soldier& soldier : _soldiers) {
      soldier.leftReload -= FRAME;
      if (soldier.leftReload > 0) continue;
      _firing.push_back(soldier.position);
      soldier.leftReload += static_cast<float>(_reload);
    }
  }
  double PackedFrame() {
    const Clock::time_point start = Clock::now();
    for (Vector3 soldier : _firing) _packed->DamageVoxel(_hit, soldier, false);
    const bool alive = _packed->IsAlive();
    _engine->Step(FRAME);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!alive) _packed = nullptr;
    return seconds;
  }
  double PlainFrame() {
    const Clock::time_point start = Clock::now();
    for (Vector3 soldier : _firing) _plain->Cube().DamageVoxel(_hit, soldier);
    _plain->Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  bool Alive() const { return _packed != nullptr; }
  double Reload() const { return _reload; }
  double Voxels() const { return static_cast<double>(_size.x) * _size.y * _size.z; }
  double DestroyedShare() const { return _packed ? _packed->Progress() : 1.0; }
  std::size_t PackedBytes() const { return _packedBytes; }
  std::size_t PlainBytes() const { return _plainBytes; }

 private:
  struct Soldier {
    Vector3 position;
    float leftReload = 0;
  };

  std::filesystem::path _folder;
  std::unique_ptr<engine::Engine> _engine;
  engine::Scene& _scene;
  Vector3Int _size;
  double _reload;
  double _hit = HIT;
  std::vector<Soldier> _soldiers;
  std::vector<Vector3> _firing;
  std::shared_ptr<const engine::render::Mesh> _mesh = engine::render::Mesh::UnitCube();
  std::shared_ptr<engine::render::Material> _material = std::make_shared<engine::render::Material>("Voxel");
  VoxelCube* _packed = nullptr;
  std::unique_ptr<PlainStage> _plain;
  std::size_t _packedBytes = 0, _plainBytes = 0;
};

// One iteration is one frame on each side; the reported time is the packed side's.
void BM_StageFrame(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)) / 100, state.max_iterations);
  if (!(stage.Reload() > 0)) {
    state.SkipWithError("the soldiers' stats records could not be read");
    return;
  }
  std::vector<double> packed, plain;
  packed.reserve(state.max_iterations);
  plain.reserve(state.max_iterations);
  for (auto _ : state) {
    stage.Aim();
    const double packedFrame = stage.PackedFrame();
    plain.push_back(stage.PlainFrame());
    packed.push_back(packedFrame);
    state.SetIterationTime(packedFrame);
    if (!stage.Alive()) stage.Rebuild();
  }
  state.counters["packed_mean_us"] = Mean(packed) * 1e6;
  state.counters["packed_p99_us"] = Percentile(packed, 0.99) * 1e6;
  state.counters["plain_mean_us"] = Mean(plain) * 1e6;
  state.counters["plain_p99_us"] = Percentile(plain, 0.99) * 1e6;
  state.counters["plain_per_packed"] = Mean(plain) / Mean(packed);
  state.counters["destroyed_share"] = stage.DestroyedShare();
  state.counters["packed_B_per_voxel"] = static_cast<double>(stage.PackedBytes()) / stage.Voxels();
  state.counters["plain_B_per_voxel"] = static_cast<double>(stage.PlainBytes()) / stage.Voxels();
}

// Windows of 10 seconds of play (600 frames: 120 refreshes, 60 visibility passes); the plain
// 200³ side takes tens of milliseconds a frame, so it gets 5 seconds.
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({10, 0})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({50, 0})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({100, 0})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({200, 0})->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({50, 60})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgNames({"edge", "dying_pct"})->Args({100, 60})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
