#pragma once
// A number that grows with a level: prices, cube health, coins per voxel, level-up bonus, soldier
// damage and reload, offline minutes. Authored inside configuration assets.

#include <cstdint>
#include <string>

#include "engine/core/json_reader.h"

enum class IncreaseType : std::int32_t {
  KOEF = 0,  // linear growth
  LOG = 1,   // declared without a formula: evaluates to Start and logs an error
  POW = 2,   // geometric growth
};

// "KOEF", "LOG", "POW"; any other value as its decimal digits.
std::string ToString(IncreaseType type);

struct ValueSetting {
  // Exactly this value switches a bound off; any other value, negative ones included, is a bound.
  static constexpr double NO_BOUND = -1;

  double Start = 0;  // value at level 1
  double Koef = 0;   // growth coefficient
  double Min = NO_BOUND;
  double Max = NO_BOUND;
  ::IncreaseType IncreaseType = ::IncreaseType::KOEF;

  // The curve at `level`, clamped by Min, then by Max (so Max wins when Min > Max). Levels are not
  // validated: level 0 or below extrapolates the same formula.
  double GetValue(int level) const;

  // Reads Start, Koef, Min, Max (numbers) and IncreaseType ("KOEF", "LOG" or "POW"); all required.
  static ValueSetting FromJson(const engine::JsonReader& json);
};
