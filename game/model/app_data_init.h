#pragma once
// The game's start-up component: installs the game configuration and initialises the game's
// controllers once per run, before any stage starts. A copy arriving with a reloaded scene removes
// its own object.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/model/game_config_data.h"
#include "game/model/params_settings.h"

class AppDataInit : public engine::Component {
 public:
  // The two assets, authored in the scene that holds the component.
  AppDataInit(std::shared_ptr<GameConfigData> gameConfigData, ParamsSettings paramsSettings)
      : _gameConfigData(std::move(gameConfigData)), _paramsSettings(std::move(paramsSettings)) {}

  void Awake() override;

  // The live start-up component, null before the first one woke.
  static AppDataInit* Instance() { return _instance.Get(); }

 private:
  void InitOnce();

  std::shared_ptr<GameConfigData> _gameConfigData;
  ParamsSettings _paramsSettings;
  static inline engine::Handle<AppDataInit> _instance;
};
