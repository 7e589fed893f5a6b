#pragma once
// The army's authored content: the soldier tiers of the ring, each a stats record asset, and the
// tap marker. RegisterArmyTemplates loads them and registers their templates with the engine.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

// One soldier tier: its stats record and what its template adds to it.
struct SoldierTierConfig {
  std::string Data;                // path of the stats record asset ("units/user_soldier_0.json")
  float AngleToTargetAttack = 0;   // degrees of yaw added after facing the target

  // Reads Data (text) and _angleToTargetAttack (number).
  static SoldierTierConfig FromJson(const engine::JsonReader& json);
};

struct TapMarkerConfig {
  float Size = 0;  // edge of the square marker, UI units
  engine::Color Color;

  static TapMarkerConfig FromJson(const engine::JsonReader& json);
};

struct ArmyConfig {
  static constexpr const char* ASSET_PATH = "units/army.json";

  std::vector<SoldierTierConfig> Soldiers;  // tier 0 first; at least one
  TapMarkerConfig TapMarker;

  static ArmyConfig FromJson(const engine::JsonReader& json);
};

// What the scenes need to place the army.
struct ArmyTemplates {
  static constexpr const char* TAP_MARKER_TEMPLATE = "TapMarker";
  // Soldier templates are registered as this + their record's Template, so that no other
  // template (the tap marker, a shot, a menu) can take a soldier's place, nor a soldier theirs.
  static constexpr const char* SOLDIERS_PATH = "Soldiers/";

  std::vector<std::string> SoldierTemplates;  // tier 0 first: the ring's templates
  std::string TapMarkerTemplate;
};

// Loads ArmyConfig::ASSET_PATH and every tier's record, and registers one template per tier (named
// SOLDIERS_PATH + its record's Template) and the tap marker. A missing or broken asset, or two tiers with one
// template name, registers nothing and comes back as a message naming the file and the field.
engine::Result<ArmyTemplates> RegisterArmyTemplates(engine::Engine& engine);
