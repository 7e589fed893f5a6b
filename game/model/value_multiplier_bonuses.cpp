/*
 * Keeps the three multipliers together in one object per engine run. Getters take a copy of the
 * set and pick one field; the first setter call creates the object.
 */
#include "game/model/value_multiplier_bonuses.h"

#include "engine/core/run_singleton.h"

namespace {

struct Multipliers {
  float damage = 1;
  float coins = 1;
  float speed = 1;
};

// Asking creates nothing: a run without bonuses reads the defaults.
Multipliers Current() {
  if (!engine::Engine::HasCurrent()) return {};
  const Multipliers* current = engine::RunSingleton<Multipliers>::Existing();
  return current ? *current : Multipliers{};
}

// The field is a template argument, so one body serves three setters and SetCoins(2) leaves damage
// and speed as they were.
template <float Multipliers::*Field>
void Set(float value) {
  // Checked first, because the object belongs to a running engine.
  if (!engine::Engine::HasCurrent()) return;
  engine::RunSingleton<Multipliers>::Instance().*Field = value;
}

}  // namespace

float ValueMultiplierBonuses::Damage() { return Current().damage; }
float ValueMultiplierBonuses::Coins() { return Current().coins; }
float ValueMultiplierBonuses::Speed() { return Current().speed; }

void ValueMultiplierBonuses::SetDamage(float value) { Set<&Multipliers::damage>(value); }
void ValueMultiplierBonuses::SetCoins(float value) { Set<&Multipliers::coins>(value); }
void ValueMultiplierBonuses::SetSpeed(float value) { Set<&Multipliers::speed>(value); }
