#include "game/model/game_config.h"

#include "framework/core/log.h"

void GameConfig::SetData(std::shared_ptr<GameConfigData> data) {
  if (!data) {
    org::vandrel::framework::Log::E("GameConfig.SetData", "no configuration given");
    return;
  }
  _data = std::move(data);
}

GameConfigData& GameConfig::Data() {
  // Readers run after start-up installed the asset; an early reader gets defaults, not a crash.
  static GameConfigData empty;
  return _data ? *_data : empty;
}
