/*
 * Builds the configuration from JSON in two passes: first the fields are read, then, if the reader
 * is still Ok, their values are checked. The CURVES table drives both passes, so a curve listed
 * there is read and checked under the same name. Problems go to the reader and the data is
 * returned either way, so a caller learns of a refusal from the reader, not from the result.
 */
#include "game/model/game_config_data.h"

namespace {

// What every curve of the configuration must give at every level: cube health above 0, so that a
// stage can be won; coins and minutes at least 0, so that nothing takes coins away.
struct CurveField {
  const char* name;
  // A pointer to member, so one table entry serves whichever GameConfigData is being filled.
  ValueSetting GameConfigData::*curve;
  CurveRule rule;
};
// The floor itself is excluded here: a curve value of exactly 0 fails, while NOT_NEGATIVE accepts
// it.
constexpr CurveRule POSITIVE{.floor = 0};
constexpr CurveRule NOT_NEGATIVE{.floor = 0, .floorAllowed = true};
const CurveField CURVES[] = {
    {"CubeHealth", &GameConfigData::CubeHealth, POSITIVE},
    {"Farm", &GameConfigData::Farm, NOT_NEGATIVE},
    {"Offline", &GameConfigData::Offline, NOT_NEGATIVE},
    {"LevelEarned", &GameConfigData::LevelEarned, NOT_NEGATIVE},
    {"CoinsParamEarned", &GameConfigData::CoinsParamEarned, NOT_NEGATIVE},
    {"WinEarned", &GameConfigData::WinEarned, NOT_NEGATIVE},
};

}  // namespace

engine::Color ColorFromJson(const engine::JsonReader& json) {
  return {json.Get<float>("r"), json.Get<float>("g"), json.Get<float>("b"), json.Get<float>("a")};
}

PlayerConfig PlayerConfig::FromJson(const engine::JsonReader& json) {
  return {
      .StartHealth = json.Get<float>("StartHealth"),
      .StartDamage = json.Get<float>("StartDamage"),
      .StartReload = json.Get<float>("StartReload"),
  };
}

LocationConfig LocationConfig::FromJson(const engine::JsonReader& json) {
  LocationConfig location;
  location.WaterColor = ColorFromJson(json.Object("WaterColor"));
  location.GroundColor = ColorFromJson(json.Object("GroundColor"));
  return location;
}

GameConfigData GameConfigData::FromJson(const engine::JsonReader& json) {
  GameConfigData data;
  data.Player = PlayerConfig::FromJson(json.Object("Player"));
  for (const engine::JsonReader& location : json.Array("Locations"))
    data.Locations.push_back(LocationConfig::FromJson(location));
  for (const CurveField& field : CURVES) data.*field.curve = ValueSetting::FromJson(json.Object(field.name));
  data.MiningElements = json.ValueArray<std::string>("MiningElements");
  // After a failed read the checks below would judge values that did not all come from the asset.
  if (!json.Ok()) return data;
  if (data.Locations.empty()) json.Fail("Locations", "needs at least one location");
  else if (data.MiningElements.empty()) json.Fail("MiningElements", "needs at least one template name");
  for (std::size_t i = 0; i < data.MiningElements.size(); ++i) {
    // Each names a file beside the others: "MiningElements/<name>.json".
    const std::string& name = data.MiningElements[i];
    // Ok is asked again for each name, so only the first bad one is reported; an empty name, "a/b"
    // and "a\b" are all refused.
    if (json.Ok() && (name.empty() || name.find_first_of("/\\") != std::string::npos))
      json.Fail("MiningElements[" + std::to_string(i) + "]", "expected a file name without a folder, not '" + name + "'");
  }
  for (const CurveField& field : CURVES) CheckCurve(json, field.name, data.*field.curve, field.rule);
  return data;
}
