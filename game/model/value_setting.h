#pragma once
// A number that grows with a level: prices, cube health, coins per voxel, level-up bonus, soldier
// damage and reload, offline minutes. Authored inside configuration assets.

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/json_reader.h"

enum class IncreaseType : std::int32_t {
  KOEF = 0,  // linear growth
  LOG = 1,   // declared without a formula: evaluates to Start and logs an error; refused in assets
  POW = 2,   // geometric growth
};

// "KOEF", "LOG", "POW"; any other value as its decimal digits.
std::string ToString(IncreaseType type);

struct ValueSetting {
  // Exactly this value switches a bound off; any other value, negative ones included, is a bound.
  static constexpr double NO_BOUND = -1;
  // No curve goes beyond ±MAX_VALUE at any level. It lies far enough below the largest double that
  // sums of such values (the coins of hit after hit, each a few million voxels at most) stay
  // finite for longer than anyone plays.
  static constexpr double MAX_VALUE = 1e250;

  double Start = 0;  // value at level 1
  double Koef = 0;   // growth coefficient
  double Min = NO_BOUND;
  double Max = NO_BOUND;
  ::IncreaseType IncreaseType = ::IncreaseType::KOEF;

  // The curve at `level`, clamped by Min, then by Max (so Max wins when Min > Max), then to
  // ±MAX_VALUE. Levels are not validated: level 0 or below extrapolates the same formula.
  double GetValue(int level) const;

  // Reads Start, Koef, Min, Max (numbers) and IncreaseType ("KOEF" or "POW"); all required.
  // "LOG" is refused: it has no formula, so such a curve would never grow.
  static ValueSetting FromJson(const engine::JsonReader& json);
};

// What the values of an authored curve must be at every level it is read at.
struct CurveRule {
  double floor = 0;           // the values are above it,
  bool floorAllowed = false;  // or may also equal it
};

// Records on `json`, under `field`, a level from 1 to `highestLevel` whose value the rule refuses:
// "field 'CubeHealth': -50 at level 2; expected above 0 at every level".
void CheckCurve(const engine::JsonReader& json, const std::string& field, const ValueSetting& curve, CurveRule rule,
                int highestLevel = INT_MAX);
