/*
 * Turns authored element files into object templates that build a root with a MiningElement and
 * one child whose scale is the size box. FromJson reads the fields first and range-checks them
 * afterwards, so the grid and voxel edge derived from them are judged on values that have already
 * passed. RegisterMiningElementTemplates loads the whole list before it registers anything, and
 * each registered builder keeps its own config for later instances.
 */
#include "game/stage/controller/mining_element_templates.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/model/game_config_data.h"
#include "game/stage/controller/mining_element.h"
#include "game/stage/controller/stage.h"

namespace {

engine::Vector3 Vector3FromJson(const engine::JsonReader& json) {
  return {json.Get<float>("x"), json.Get<float>("y"), json.Get<float>("z")};
}

// Written as a negated range so that NaN, which fails every comparison, is refused along with
// zero, negatives and infinity. The Ok() guard skips the check once the reader has failed, so a
// field that was already reported gets no second message.
void RequirePositive(const engine::JsonReader& json, const char* field, float value) {
  if (json.Ok() && !(value > 0 && std::isfinite(value))) json.Fail(field, "expected a number above 0");
}

// The box must stay a child holding OutCubes as its local scale: MiningElement::Start reads that
// local scale for the grid, so the root's Scale changes the voxel edge but not the number of
// voxels.
void BuildMiningElement(engine::GameObject& root, const MiningElementConfig& config) {
  root.GetTransform().SetLocalScale(config.Scale);
  engine::GameObject& outCubes = root.CreateChild("OutCubes");
  outCubes.GetTransform().SetLocalScale(config.OutCubes);
  root.AddComponent<MiningElement>(MiningElement::Settings{.outCubes = &outCubes,
                                                           .koefSize = config.KoefSize,
                                                           .groundDiametr = config.GroundDiametr,
                                                           .cameraField = config.CameraField,
                                                           .voxelColor = config.VoxelColor});
}

}  // namespace

MiningElementConfig MiningElementConfig::FromJson(const engine::JsonReader& json) {
  MiningElementConfig config{
      .OutCubes = Vector3FromJson(json.Object("OutCubes")),
      .KoefSize = json.Get<float>("_koefSize"),
      .Scale = json.Get<float>("Scale"),
      .GroundDiametr = json.Get<float>("GroundDiametr"),
      .CameraField = json.Get<float>("CameraField"),
      .VoxelColor = ColorFromJson(json.Object("VoxelColor")),
  };
  // Checked before the grid, which is a product of this value. A _koefSize of 0 would make all
  // three sides 0 and otherwise be blamed on OutCubes.
  RequirePositive(json, "_koefSize", config.KoefSize);
  RequirePositive(json, "Scale", config.Scale);
  RequirePositive(json, "GroundDiametr", config.GroundDiametr);
  RequirePositive(json, "CameraField", config.CameraField);
  // Zero, negatives and infinity are already refused above, so only the upper bound is left here.
  if (json.Ok() && !(config.CameraField < 180)) json.Fail("CameraField", "expected degrees below 180");
  // The grid the cube is built with, in double precision so that no product overflows.
  const double sides[] = {std::floor(static_cast<double>(config.OutCubes.x) * config.KoefSize),
                          std::floor(static_cast<double>(config.OutCubes.y) * config.KoefSize),
                          std::floor(static_cast<double>(config.OutCubes.z) * config.KoefSize)};
  // With _koefSize 2, an x of 128 gives 256 and passes, 128.5 gives 257 and fails, and 0.4 gives
  // floor(0.8) = 0 and fails.
  for (double side : sides) {
    if (json.Ok() && !(side >= 1 && side <= MAX_GRID_SIDE))
      json.Fail("OutCubes", "expected a grid of 1 to " + std::to_string(MAX_GRID_SIDE) +
                                " voxels a side (OutCubes times _koefSize)");
  }
  // A valid grid does not ensure a finite edge: Scale 1e38 with _koefSize 0.001 and a box side of
  // 5000 gives 5 voxels, but 1e41 is beyond a float.
  if (json.Ok() && !std::isfinite(config.Scale / config.KoefSize))
    json.Fail("_koefSize", "gives no finite voxel edge (Scale / _koefSize)");
  return config;
}

engine::Result<std::vector<std::string>> RegisterMiningElementTemplates(engine::Engine& engine,
                                                                         const std::vector<std::string>& names) {
  // Holds the loaded configs until every name has succeeded; the early return below therefore
  // leaves the engine's templates untouched.
  std::vector<std::pair<std::string, MiningElementConfig>> elements;
  for (const std::string& name : names) {
    const std::string path = Stage::MINING_ELEMENTS_PATH + name;
    engine::Result<MiningElementConfig> config = engine.GetAssets().Load<MiningElementConfig>(path + ".json");
    if (!config) return engine::Failure{config.Error()};
    elements.emplace_back(path, *config);
  }
  std::vector<std::string> registered;
  for (auto& [path, config] : elements) {
    // The builder copies its config because it runs whenever the template is instantiated, after
    // `elements` is gone.
    engine.GetTemplates().Register(path, [config = config](engine::GameObject& root) { BuildMiningElement(root, config); });
    registered.push_back(path);
  }
  return registered;
}
