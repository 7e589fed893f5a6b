#pragma once
// Everything the game loads before its first scene: the configuration assets and the templates
// built from them. Loading checks every asset up front, so a broken one stops the program at start
// with a message naming the file and the field, instead of failing in the middle of a stage.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/result.h"
#include "framework/localization/localizations_data.h"
#include "framework/models/app_data.h"
#include "framework/services/sound/sound_data.h"
#include "framework/services/sound/sounds_controller.h"
#include "game/army/army_templates.h"
#include "game/model/game_config_data.h"
#include "game/model/params_settings.h"
#include "platform/ads/simulated_ad_network.h"

namespace corvath {

struct GameContent {
  std::shared_ptr<GameConfigData> gameConfig;
  ParamsSettings paramsSettings;
  ArmyTemplates army;
  std::shared_ptr<const org::vandrel::framework::models::AppsData> apps;
  std::shared_ptr<const org::vandrel::framework::models::LocalizationsData> localizations;
  platform::ads::AdNetworkSettings adNetwork;
  std::shared_ptr<const SoundsData> sounds;  // the simple audio service's
  std::shared_ptr<const org::vandrel::framework::services::sound::SoundAssetData> soundAssets;  // the controller's
  // Start-up's ads switch: off runs without an ad network, as a build without ads would.
  bool adsEnabled = true;
};

// The application records the program runs as: the release game, or its debug build (--debug).
inline constexpr const char* RELEASE_BUNDLE = "org.vandrel.corvath";
inline constexpr const char* DEBUG_BUNDLE = "org.vandrel.corvath.debug";

// The scene list, in build order: the logo scene starts the run, the loader covers every change,
// and the game scene is loaded afresh for every stage.
inline constexpr const char* LOGO_SCENE_PATH = "Scenes/Logo.scene";
inline constexpr const char* LOADER_SCENE_PATH = "Scenes/Loader.scene";
inline constexpr const char* MAIN_SCENE_PATH = "Scenes/Main.scene";
inline constexpr const char* MAIN_SCENE = "Main";

// Templates of the stage's effects.
inline constexpr const char* HIT_EFFECT_TEMPLATE = "HitEffect";

// Loads the assets, registers the templates and the three scenes.
engine::Result<std::shared_ptr<GameContent>> LoadGame(engine::Engine& engine);

}  // namespace corvath
