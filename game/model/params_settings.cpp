#include "game/model/params_settings.h"

#include <set>

#include "game/model/params_controller.h"

namespace org::vandrel::corvath {

double ParamSetting::GetPrice(int level) const {
  if (MaxLevel > 0 && level > MaxLevel) level = MaxLevel;
  return _priceSetting.GetValue(level);
}

ParamSetting ParamSetting::FromJson(const engine::JsonReader& json) {
  ParamSetting setting;
  setting.Name = json.Get<std::string>("Name");
  setting.Title = json.Get<std::string>("Title");
  setting.MaxLevel = json.Get<int>("MaxLevel");
  setting.RewardId = json.Get<std::string>("RewardId");
  setting._priceSetting = ValueSetting::FromJson(json.Object("_priceSetting"));
  // 0 is how "no highest level" is written; a negative level is a slip of the pen.
  if (json.Ok() && setting.MaxLevel < 0) json.Fail("MaxLevel", "expected 0 (no highest level) or a level from 1 on");
  // A price of 0 or less would let a purchase loop forever.
  CheckCurve(json, "_priceSetting", setting._priceSetting, CurveRule{.floor = 0},
             setting.MaxLevel > 0 ? setting.MaxLevel : INT_MAX);
  return setting;
}

}  // namespace org::vandrel::corvath

ParamsSettings ParamsSettings::FromJson(const engine::JsonReader& json) {
  ParamsSettings data;
  std::set<std::string> names;
  const std::vector<engine::JsonReader> elements = json.Array("Settings");
  for (std::size_t i = 0; i < elements.size(); ++i) {
    data.Settings.push_back(org::vandrel::corvath::ParamSetting::FromJson(elements[i]));
    const std::string& name = data.Settings.back().Name;
    const std::string field = "Settings[" + std::to_string(i) + "].Name";
    if (!json.Ok()) break;
    if (name.empty()) json.Fail(field, "must not be empty");
    else if (!names.insert(name).second) json.Fail(field, "'" + name + "' is listed twice");
  }
  // The game reads each of these by name; without one no stage can be won or nothing can be bought.
  using org::vandrel::corvath::ParamsController;
  for (const char* required : {ParamsController::PARAM_ARMY, ParamsController::PARAM_DAMAGE,
                               ParamsController::PARAM_SHOOT_DELAY, ParamsController::PARAM_FARM_OFFLINE,
                               ParamsController::EARNING}) {
    if (json.Ok() && names.count(required) == 0) json.Fail("Settings", std::string("has no parameter '") + required + "'");
  }
  return data;
}
