#pragma once
// The game's configuration asset: every tunable value outside the upgrade settings. One instance
// per run, loaded from ASSET_PATH and installed through GameConfig.

#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "game/model/value_setting.h"

// Start values of the player's stats; only the debug panel shows and edits them.
struct PlayerConfig {
  float StartHealth = 0;
  float StartDamage = 0;
  float StartReload = 0;

  static PlayerConfig FromJson(const engine::JsonReader& json);
};

// A colour theme of ground and water; both show their colour plus AddedColor, channel by channel.
struct LocationConfig {
  // Fixed for every location; never authored (an authored value is ignored).
  static constexpr engine::Color AddedColor{0.05f, 0.05f, 0.05f, 1.0f};

  engine::Color WaterColor;
  engine::Color GroundColor;

  static LocationConfig FromJson(const engine::JsonReader& json);
};

struct GameConfigData {
  static constexpr const char* ASSET_PATH = "config/game_config.json";

  PlayerConfig Player;
  std::vector<LocationConfig> Locations;  // at least one; picked by stage
  ValueSetting CubeHealth;                // by stage number
  ValueSetting Farm;                      // authored, read by nothing yet
  ValueSetting Offline;                   // minutes of offline farming, by the "farm_offline" level
  ValueSetting LevelEarned;               // coins paid at a level-up, by the new player level
  ValueSetting CoinsParamEarned;          // coins per destroyed voxel, by the "earning" level
  ValueSetting WinEarned;                 // coins paid for a won stage, by the stage number won
  std::vector<std::string> MiningElements;  // at least one template name under "MiningElements/"

  // Every field is required; Locations and MiningElements must not be empty, since stages pick
  // from them by index. Cube health must be above 0 at every stage, and the other curves at
  // least 0 at every level; an element name is a plain file name.
  static GameConfigData FromJson(const engine::JsonReader& json);
};

// Reads {"r", "g", "b", "a"} numbers.
engine::Color ColorFromJson(const engine::JsonReader& json);
