#include "game/model/params_settings.h"

#include <set>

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
  return data;
}
