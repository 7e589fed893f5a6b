#pragma once
// The installed game configuration, reachable from everywhere. The game's start-up installs it once
// per run, before any stage starts.

#include <memory>
#include <string>
#include <vector>

#include "game/model/game_config_data.h"

class GameConfig {
 public:
  // Installs `data` for the rest of the run; a later call replaces it. Null is refused (logged).
  static void SetData(std::shared_ptr<GameConfigData> data);

  // The installed asset's fields. Before SetData they read an empty configuration (every curve
  // at its defaults, no locations, no element names) instead of failing.
  // Player is the one field the debug panel edits in place; the change lasts for the run.
  static PlayerConfig& Player() { return Data().Player; }
  static const std::vector<LocationConfig>& Locations() { return Data().Locations; }
  static const ValueSetting& CubeHealth() { return Data().CubeHealth; }
  static const ValueSetting& Farm() { return Data().Farm; }
  static const ValueSetting& Offline() { return Data().Offline; }
  static const ValueSetting& LevelEarned() { return Data().LevelEarned; }
  static const ValueSetting& CoinsParamEarned() { return Data().CoinsParamEarned; }
  static const std::vector<std::string>& MiningElements() { return Data().MiningElements; }

 private:
  static GameConfigData& Data();

  static inline std::shared_ptr<GameConfigData> _data;
};
