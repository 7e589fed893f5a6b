#include "game/model/game_config_data.h"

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
  data.CubeHealth = ValueSetting::FromJson(json.Object("CubeHealth"));
  data.Farm = ValueSetting::FromJson(json.Object("Farm"));
  data.Offline = ValueSetting::FromJson(json.Object("Offline"));
  data.LevelEarned = ValueSetting::FromJson(json.Object("LevelEarned"));
  data.CoinsParamEarned = ValueSetting::FromJson(json.Object("CoinsParamEarned"));
  data.MiningElements = json.ValueArray<std::string>("MiningElements");
  if (!json.Ok()) return data;
  if (data.Locations.empty()) json.Fail("Locations", "needs at least one location");
  else if (data.MiningElements.empty()) json.Fail("MiningElements", "needs at least one template name");
  return data;
}
