/*
 * Loads the configuration assets one after another into a single content object, then registers
 * the templates and scenes made from them. Each step that can fail returns its error at once, so
 * the first bad asset decides the message and the ones after it are not read. The mining element
 * templates are made from the game configuration, which is why that is loaded first. The scene
 * builders hold the same content object and read it when their scene is built.
 */
#include "app/game_content.h"

#include <utility>

#include "app/logo_scene.h"
#include "app/main_scene.h"
#include "app/sound_lists.h"
#include "framework/debug/debug_console_template.h"
#include "framework/scene/loader_scene.h"
#include "framework/services/sound/sound_templates.h"
#include "game/screens/game_menus.h"
#include "game/stage/controller/mining_element_templates.h"

namespace corvath {

engine::Result<std::shared_ptr<GameContent>> LoadGame(engine::Engine& engine) {
  auto content = std::make_shared<GameContent>();
  const engine::Assets& assets = engine.GetAssets();

  engine::Result<GameConfigData> config = assets.Load<GameConfigData>(GameConfigData::ASSET_PATH);
  if (!config) return engine::Failure{config.Error()};
  // Held by shared pointer because the logo scene passes this same object on to its start-up
  // component.
  content->gameConfig = std::make_shared<GameConfigData>(std::move(*config));

  engine::Result<ParamsSettings> params = assets.Load<ParamsSettings>(ParamsSettings::ASSET_PATH);
  if (!params) return engine::Failure{params.Error()};
  content->paramsSettings = std::move(*params);

  engine::Result<org::vandrel::framework::models::AppsData> apps =
      assets.Load<org::vandrel::framework::models::AppsData>(org::vandrel::framework::models::AppsData::ASSET_PATH);
  if (!apps) return engine::Failure{apps.Error()};
  content->apps = std::make_shared<const org::vandrel::framework::models::AppsData>(std::move(*apps));

  // A missing or bad text file is told on the log and costs only its texts; a bad list stops here.
  engine::Result<org::vandrel::framework::models::LocalizationsData> localizations =
      org::vandrel::framework::models::LocalizationsData::Load(assets, engine.Log());
  if (!localizations) return engine::Failure{localizations.Error()};
  content->localizations =
      std::make_shared<const org::vandrel::framework::models::LocalizationsData>(std::move(*localizations));

  engine::Result<platform::ads::AdNetworkSettings> adNetwork =
      assets.Load<platform::ads::AdNetworkSettings>(platform::ads::AdNetworkSettings::ASSET_PATH);
  if (!adNetwork) return engine::Failure{adNetwork.Error()};
  content->adNetwork = *adNetwork;

  engine::Result<ArmyTemplates> army = RegisterArmyTemplates(engine);
  if (!army) return engine::Failure{army.Error()};
  content->army = std::move(*army);

  // Only failure matters here; the returned strings are not kept. The call reads gameConfig, so it
  // must stay below the load that fills it, or it would follow a null pointer.
  engine::Result<std::vector<std::string>> elements =
      RegisterMiningElementTemplates(engine, content->gameConfig->MiningElements);
  if (!elements) return engine::Failure{elements.Error()};

  content->sounds = MakeSoundsData();
  content->soundAssets = MakeSoundAssetData();
  org::vandrel::framework::services::sound::RegisterSoundTemplates(engine.GetTemplates());
  RegisterEffectTemplates(engine.GetTemplates());
  // The console's sound page plays the one-shot sounds; the music has its own player.
  org::vandrel::framework::debug::DebugConsoleContent console;
  // Looping sounds are skipped: with one looping track and two one-shot sounds, the console gets
  // two ids. The list must be complete before the console content is moved into its template
  // below.
  for (const SoundData& sound : content->soundAssets->sounds)
    if (!sound.Loop) console.soundIds.push_back(sound.Id);
  org::vandrel::framework::debug::RegisterDebugConsoleTemplate(engine.GetTemplates(), std::move(console));
  org::vandrel::corvath::RegisterGameMenus(engine.GetTemplates());

  // Build order matters: the logo scene moves on to the scene at position 2.
  engine::SceneManager& scenes = engine.Scenes();
  // The builders copy this pointer, which keeps the content alive while they are registered. The
  // caller receives the same object, so a change made to it after loading, such as turning
  // adsEnabled off, shows in scenes built later.
  std::shared_ptr<const GameContent> shared = content;
  scenes.Register(LOGO_SCENE_PATH, [shared](engine::Scene& scene) { BuildLogoScene(scene, *shared); });
  org::vandrel::framework::scene::RegisterLoaderScene(scenes, {.path = LOADER_SCENE_PATH});
  scenes.Register(MAIN_SCENE_PATH, [shared](engine::Scene& scene) { BuildMainScene(scene, *shared); });
  return content;
}

}  // namespace corvath
