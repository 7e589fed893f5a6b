#include "game/model/value_setting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  // Only an overflowing product times zero gives no number (Start 0, or level 1 of a linear
  // curve whose slope overflowed), and the curve's value there is Start.
  if (std::isnan(value)) value = Start;
  if (value < Min && Min != NO_BOUND) value = Min;
  if (value > Max && Max != NO_BOUND) value = Max;
  return std::clamp(value, -MAX_VALUE, MAX_VALUE);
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
  else if (kind == "POW") setting.IncreaseType = IncreaseType::POW;
  else if (kind == "LOG") json.Fail("IncreaseType", "LOG has no formula; expected KOEF or POW");
  else json.Fail("IncreaseType", "expected KOEF or POW, not '" + kind + "'");
  return setting;
}

void CheckCurve(const engine::JsonReader& json, const std::string& field, const ValueSetting& curve, CurveRule rule,
                int highestLevel) {
  if (!json.Ok()) return;
  // Both formulas are monotonic in the level, or alternate in sign with a size that only grows or
  // only shrinks (POW with a negative Koef), and the bounds keep that order: so the least value
  // is at one of the first two or the last two levels, and checking those checks them all.
  highestLevel = std::max(highestLevel, 1);
  for (int level : {1, std::min(2, highestLevel), std::max(highestLevel - 1, 1), highestLevel}) {
    const double value = curve.GetValue(level);
    if (value > rule.floor || (rule.floorAllowed && value == rule.floor)) continue;
    char text[128];
    std::snprintf(text, sizeof text, "%g at level %d; expected %s %g at every level", value, level,
                  rule.floorAllowed ? "at least" : "above", rule.floor);
    json.Fail(field, text);
    return;
  }
}
