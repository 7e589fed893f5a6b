// Finding components in a scene of the size a stage reaches: 1000 objects of three components each
// (3000 components of a dozen classes, one object in ten inactive), two event-system-like
// singletons among them, and one frame of it.
// - BM_FindObjectsOfTypeRare / BM_ForEachObjectOfTypeRare: a type with two components, as the
//   input pass looks up its systems every frame, with and without the returned vector.
// - BM_FindObjectsOfTypeCommon: a base that a third of the components derive from.
// - BM_GetComponent: GetComponent of a base on every object (the cost per object is reported).
// - BM_FrameOfMostlyQuietComponents: one frame where one component in ten overrides Update.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

class Quiet : public engine::Component {};
class Shape : public engine::Component {};
template <int N>
class ShapeOf : public Shape {};
template <int N>
class Marker : public engine::Component {};
class Ticking : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};
class Rare : public engine::Component {};

constexpr int OBJECTS = 1000;

class Registry {
 public:
  Registry()
      : _folder(std::filesystem::temp_directory_path() / ("corvath-registry-bench-" + std::to_string(std::random_device()()))),
        _engine(std::make_unique<engine::Engine>(engine::EngineSettings{.dataFolder = _folder, .seed = 7})) {
    engine::Scene& scene = _engine->Scenes().CreateScene("Bench");
    for (int i = 0; i < OBJECTS; ++i) {
      engine::GameObject& object = scene.CreateObject("Object" + std::to_string(i));
      AddShape(object, i % 4);
      AddMarker(object, i % 8);
      if (i % 10 == 0) {
        object.AddComponent<Ticking>();
      } else {
        object.AddComponent<Quiet>();
      }
      if (i % 10 == 5) object.SetActive(false);
      objects.push_back(&object);
    }
    scene.CreateObject("Input").AddComponent<Rare>();
    scene.CreateObject("Overlay input").AddComponent<Rare>();
    _engine->Step(1.0f / 60);
  }
  ~Registry() {
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  engine::Engine& Engine() { return *_engine; }
  std::vector<engine::GameObject*> objects;

 private:
  static void AddShape(engine::GameObject& object, int kind) {
    switch (kind) {
      case 0: object.AddComponent<ShapeOf<0>>(); break;
      case 1: object.AddComponent<ShapeOf<1>>(); break;
      case 2: object.AddComponent<ShapeOf<2>>(); break;
      default: object.AddComponent<ShapeOf<3>>(); break;
    }
  }
  static void AddMarker(engine::GameObject& object, int kind) {
    switch (kind) {
      case 0: object.AddComponent<Marker<0>>(); break;
      case 1: object.AddComponent<Marker<1>>(); break;
      case 2: object.AddComponent<Marker<2>>(); break;
      case 3: object.AddComponent<Marker<3>>(); break;
      case 4: object.AddComponent<Marker<4>>(); break;
      case 5: object.AddComponent<Marker<5>>(); break;
      case 6: object.AddComponent<Marker<6>>(); break;
      default: object.AddComponent<Marker<7>>(); break;
    }
  }

  std::filesystem::path _folder;
  std::unique_ptr<engine::Engine> _engine;
};

void BM_FindObjectsOfTypeRare(benchmark::State& state) {
  Registry registry;
  for (auto _ : state) benchmark::DoNotOptimize(registry.Engine().FindObjectsOfType<Rare>());
}
BENCHMARK(BM_FindObjectsOfTypeRare);

void BM_ForEachObjectOfTypeRare(benchmark::State& state) {
  Registry registry;
  for (auto _ : state) {
    int found = 0;
    registry.Engine().ForEachObjectOfType<Rare>([&found](Rare&) { ++found; });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ForEachObjectOfTypeRare);

void BM_FindObjectsOfTypeCommon(benchmark::State& state) {
  Registry registry;
  for (auto _ : state) benchmark::DoNotOptimize(registry.Engine().FindObjectsOfType<Shape>());
}
BENCHMARK(BM_FindObjectsOfTypeCommon);

void BM_GetComponent(benchmark::State& state) {
  Registry registry;
  for (auto _ : state)
    for (engine::GameObject* object : registry.objects) benchmark::DoNotOptimize(object->GetComponent<Shape>());
  state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_GetComponent);

void BM_FrameOfMostlyQuietComponents(benchmark::State& state) {
  Registry registry;
  for (auto _ : state) registry.Engine().Step(1.0f / 60);
}
BENCHMARK(BM_FrameOfMostlyQuietComponents);

}  // namespace

BENCHMARK_MAIN();
