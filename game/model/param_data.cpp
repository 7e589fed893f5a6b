/*
 * Prices a parameter from its linked settings and carries level changes through: the level is set
 * before the save is marked and listeners are told, so both see the new one.
 */
#include "game/model/param_data.h"

#include <limits>

#include "framework/core/log.h"
#include "game/model/params_controller.h"

namespace org::vandrel::corvath {

double ParamData::Price() const {
  if (!_setting) {
    framework::Log::E("ParamData.Price", "no settings for param '" + _name + "'");
    return std::numeric_limits<double>::infinity();
  }
  return _setting->GetPrice(_level);
}

void ParamData::SetLevel(int level) {
  _level = level;
  ParamsController::Instance().Save();
  _onUpdate.Raise();
}

}  // namespace org::vandrel::corvath
