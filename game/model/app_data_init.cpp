/*
 * Keeps the first component that wakes alive across scene loads and lets it run the start-up
 * sequence; while it lives, another one destroys its own object before reaching the controllers.
 */
#include "game/model/app_data_init.h"

#include "engine/core/engine.h"
#include "game/model/game_config.h"
#include "game/model/locations_controller.h"
#include "game/model/params_controller.h"
#include "game/model/user_data_controller.h"

void AppDataInit::Awake() {
  if (_instance) {
    Owner().Destroy();
    return;
  }
  _instance = this;
  GetEngine().Scenes().DontDestroyOnLoad(Owner());
  InitOnce();
}

void AppDataInit::InitOnce() {
  GameConfig::SetData(_gameConfigData);
  org::vandrel::corvath::ParamsController::Instance().Init(_paramsSettings);
  org::vandrel::pellmoor::controllers::UserDataController::Instance().Init();
  // Last, since it computes its index from the locations installed above and the stage held by
  // UserDataController.
  org::vandrel::corvath::LocationsController::Instance().Init();
}
