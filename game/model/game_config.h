#pragma once
// The installed game configuration, reachable from everywhere. The game's start-up installs it once
// per run, before any stage starts; the next engine starts with none installed.

#include <memory>
#include <string>
#include <vector>

#include "game/model/game_config_data.h"

class GameConfig {
 public:
  // Installs `data` for the rest of the run; a later call replaces it. Null is refused (logged).
  // Without a running engine there is no run to install into, and nothing happens.
  static void SetData(std::shared_ptr<GameConfigData> data);

  // The installed asset's fields. Before SetData, and without a running engine, they read an empty
  // configuration (every curve at its defaults, no locations, no element names) instead of failing.
  static const PlayerConfig& Player() { return Data().Player; }
  static const std::vector<LocationConfig>& Locations() { return Data().Locations; }
  static const ValueSetting& CubeHealth() { return Data().CubeHealth; }
  static const ValueSetting& Farm() { return Data().Farm; }
  static const ValueSetting& Offline() { return Data().Offline; }
  static const ValueSetting& LevelEarned() { return Data().LevelEarned; }
  static const ValueSetting& CoinsParamEarned() { return Data().CoinsParamEarned; }
  static const ValueSetting& WinEarned() { return Data().WinEarned; }
  static const std::vector<std::string>& MiningElements() { return Data().MiningElements; }

  // The one field the debug panel edits in place; the change lasts for the run. Null when no
  // engine runs.
  static PlayerConfig* EditablePlayer();

 private:
  static const GameConfigData& Data();
};
