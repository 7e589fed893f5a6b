/*
 * Keeps the reload countdown and raises the shot events. Tick lowers the countdown, TryAttack
 * shoots and refills it from the unit data, and a change of the enabled state replaces it with the
 * start delay.
 */
#include "game/army/attack_action.h"

#include "game/model/value_multiplier_bonuses.h"

AttackAction::AttackAction(std::shared_ptr<UnitData> data, float startDelay, float /*delayBetweenAttacks*/)
    : _data(std::move(data)), _startDelay(startDelay + START_DELAY_MARGIN) {}

void AttackAction::Tick(float deltaTime) { _leftReload -= deltaTime; }

void AttackAction::TryAttack() {
  if (!IsEnabled() || _leftReload > 0) return;
  Attack(false);
  // Assigned, not added, so overshoot is dropped: with a reload of 1, a countdown at -0.2 restarts
  // at 1, not 0.8.
  _leftReload = Duration();
}

void AttackAction::Attack(bool /*withAnim*/) {
  if (!_onStartAttack.HasSubscribers()) return;
  _onStartAttack.Raise(_targetPos, Damage(), Duration(), false);
}

void AttackAction::OnChangeEnabled(bool value) {
  // Switching off also rearms the delay, so an idle soldier looks at the cube again that often.
  _leftReload = _startDelay;
  if (_startDelay > 0 && value) _onPreStartAttack.Raise();
}

double AttackAction::Damage() const {
  return _data ? _data->Damage() * static_cast<double>(ValueMultiplierBonuses::Damage()) : 0.0;
}

float AttackAction::Duration() const {
  return _data ? static_cast<float>(_data->Reload()) / ValueMultiplierBonuses::Speed() : 0.0f;
}
