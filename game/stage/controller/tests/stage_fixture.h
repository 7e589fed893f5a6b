/*
 * Gives the stage tests their setup in two steps: the constructor loads the shared game data, and
 * BuildStage creates the objects. Elements are added between the two, because the stage chooses
 * its element in the first frame, which BuildStage runs itself. The tests then act through the
 * pointers kept here.
 */
#pragma once
// A game scene in miniature: the shipped configuration with a list of test mining elements, a
// new player, the shipped soldiers, and a stage node holding ground, camera, four fireworks and the
// army ring, beside a voxel cube.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tests/engine_fixture.h"
#include "game/model/tests/log_capture.h"
#include "engine/core/transform.h"
#include "game/army/army_templates.h"
#include "game/army/players_spawner.h"
#include "game/model/game_config.h"
#include "game/model/params_controller.h"
#include "game/model/params_settings.h"
#include "game/model/user_data_controller.h"
#include "game/stage/controller/mining_element.h"
#include "game/stage/controller/stage.h"
#include "game/stage/voxel_cube.h"

namespace stage_testing {

using org::vandrel::corvath::ParamsController;
using org::vandrel::pellmoor::controllers::UserDataController;

// Adds the game data and scene to the log-capturing fixture, whose collected errors the tests
// inspect.
class StageFixture : public game_model_testing::LogCaptureFixture {
 protected:
  StageFixture() {
    // Load failures are recorded with EXPECT because fatal assertions cannot be used in a
    // constructor; the steps that need a loaded value check for it first.
    engine::Result<GameConfigData> config = engine.GetAssets().Load<GameConfigData>(GameConfigData::ASSET_PATH);
    EXPECT_TRUE(config.Ok()) << config.Error();
    // Falls back to default data when loading fails, so configData is never null.
    configData = std::make_shared<GameConfigData>(config ? *config : GameConfigData{});
    // Leaves only the names a test adds, so the stage number maps to those elements alone.
    configData->MiningElements.clear();
    // The configuration is handed this same shared object, so names appended later by AddElement
    // are seen by Stage::Start.
    GameConfig::SetData(configData);
    engine::Result<ParamsSettings> settings = engine.GetAssets().Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
    EXPECT_TRUE(settings.Ok()) << settings.Error();
    if (settings) ParamsController::Instance().Init(*settings);
    UserDataController::Instance().Init();
    engine::Result<ArmyTemplates> army = RegisterArmyTemplates(engine);
    EXPECT_TRUE(army.Ok()) << army.Error();
    if (army) soldierTemplates = army->SoldierTemplates;
  }

  // Registers "MiningElements/<name>": a box of `outCubes` grid units at `koefSize` voxels each.
  void AddElement(const std::string& name, engine::Vector3 outCubes, float koefSize = 1, float groundDiametr = 20,
                  float cameraField = 45, float scale = 1) {
    configData->MiningElements.push_back(name);
    // Captures by value because the builder runs only when the stage is instantiated, after these
    // parameters are gone. It builds the same root and box as the real templates, without a voxel
    // colour and without the file's range checks.
    engine.GetTemplates().Register(Stage::MINING_ELEMENTS_PATH + name, [=](engine::GameObject& root) {
      root.GetTransform().SetLocalScale(scale);
      engine::GameObject& box = root.CreateChild("OutCubes");
      box.GetTransform().SetLocalScale(outCubes);
      root.AddComponent<MiningElement>(MiningElement::Settings{
          .outCubes = &box, .koefSize = koefSize, .groundDiametr = groundDiametr, .cameraField = cameraField});
    });
  }

  // Builds the scene and runs its first frame, in which everything starts.
  Stage& BuildStage(bool withCube = true, std::string hitEffect = "") {
    // Without a cube the member keeps its earlier value, which is null in a new fixture.
    if (withCube) cube = &scene.CreateObject("VoxelCube").AddComponent<VoxelCube>();
    engine::GameObject& node = scene.CreateObject("Stage");
    ground = &scene.CreateObject("Ground");
    // A height unlike the width and depth lets a test see that the stage leaves y alone.
    ground->GetTransform().SetLocalScale({1, 0.5f, 1});
    camera = &scene.CreateObject("Camera").AddComponent<engine::render::Camera>();
    engine::GameObject& fireworksParent = node.CreateChild("Fireworks");
    Stage::Settings settings{.ground = ground, .camera = camera, .hitEffectTemplate = std::move(hitEffect)};
    // Four fireworks fall on right angles, which makes their expected positions simple. They start
    // inactive, as Stage expects before the win.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& firework = fireworksParent.CreateChild("Firework");
      firework.SetActive(false);
      fireworks.push_back(&firework.AddComponent<engine::render::ParticleEffect>());
      settings.fireworks.push_back(fireworks.back());
    }
    // Placed under the stage node because Stage searches its own children for the spawner.
    army = &node.CreateChild("Army").AddComponent<PlayersSpawner>(PlayersSpawner::Settings{soldierTemplates});
    // Added last, once the children and handles it uses exist.
    Stage& stage = node.AddComponent<Stage>(settings);
    Frame();
    return stage;
  }

  std::shared_ptr<GameConfigData> configData;
  std::vector<std::string> soldierTemplates;
  // These pointers do not own anything; the engine does. They dangle once their object is
  // destroyed, so a test that rebuilds the scene must take the new ones.
  VoxelCube* cube = nullptr;
  engine::GameObject* ground = nullptr;
  engine::render::Camera* camera = nullptr;
  std::vector<engine::render::ParticleEffect*> fireworks;
  PlayersSpawner* army = nullptr;
};

}  // namespace stage_testing
