#pragma once
// The authored settings of the upgrade parameters: title, highest level and price curve of each.
// Loaded from ASSET_PATH; the run-time levels live elsewhere.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/json_reader.h"
#include "game/model/value_setting.h"

namespace org::vandrel::corvath {

class ParamSetting {
 public:
  ParamSetting() = default;
  ParamSetting(std::string name, std::string title, int maxLevel, std::string rewardId, ValueSetting priceSetting)
      : Name(std::move(name)), Title(std::move(title)), MaxLevel(maxLevel), RewardId(std::move(rewardId)),
        _priceSetting(priceSetting) {}

  // The price curve at `level`, which is first lowered to MaxLevel when a highest level is set.
  double GetPrice(int level) const;
  const ValueSetting& PriceSetting() const { return _priceSetting; }

  // Reads Name, Title, RewardId (texts), MaxLevel (0 or more) and _priceSetting (above 0 at every
  // level up to MaxLevel); all required.
  static ParamSetting FromJson(const engine::JsonReader& json);

  std::string Name;      // "army", "damage", "speed", "farm_offline", "earning"
  std::string Title;     // shown on the upgrade button
  int MaxLevel = 0;      // highest level; 0 or less: none
  std::string RewardId;  // authored; read by nothing

 private:
  ValueSetting _priceSetting;
};

}  // namespace org::vandrel::corvath

struct ParamsSettings {
  static constexpr const char* ASSET_PATH = "config/params_settings.json";

  // In the order in which a new player's registry lists the parameters.
  std::vector<org::vandrel::corvath::ParamSetting> Settings;

  // Names must be present and unique, and "army", "damage", "speed", "farm_offline" and "earning"
  // must be among them: parameters are looked up by name.
  static ParamsSettings FromJson(const engine::JsonReader& json);
};
