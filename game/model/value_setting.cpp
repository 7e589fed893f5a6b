#include "game/model/value_setting.h"

#include <cmath>

#include "framework/core/log.h"

std::string ToString(IncreaseType type) {
  switch (type) {
    case IncreaseType::KOEF: return "KOEF";
    case IncreaseType::LOG: return "LOG";
    case IncreaseType::POW: return "POW";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

double ValueSetting::GetValue(int level) const {
  double value = Start;
  const double steps = static_cast<double>(level) - 1;
  switch (IncreaseType) {
    case IncreaseType::KOEF: value = Start + (Start * Koef) * steps; break;
    case IncreaseType::POW: value = Start * std::pow(Koef, steps); break;
    default: org::vandrel::framework::Log::E("Unknown IncreaseType = " + ToString(IncreaseType), ""); break;
  }
  if (value < Min && Min != NO_BOUND) value = Min;
  if (value > Max && Max != NO_BOUND) value = Max;
  return value;
}

ValueSetting ValueSetting::FromJson(const engine::JsonReader& json) {
  ValueSetting setting;
  setting.Start = json.Get<double>("Start");
  setting.Koef = json.Get<double>("Koef");
  setting.Min = json.Get<double>("Min");
  setting.Max = json.Get<double>("Max");
  const std::string kind = json.Get<std::string>("IncreaseType");
  if (!json.Ok()) return setting;
  if (kind == "KOEF") setting.IncreaseType = IncreaseType::KOEF;
  else if (kind == "LOG") setting.IncreaseType = IncreaseType::LOG;
  else if (kind == "POW") setting.IncreaseType = IncreaseType::POW;
  else json.Fail("IncreaseType", "expected one of KOEF, LOG, POW, not '" + kind + "'");
  return setting;
}
