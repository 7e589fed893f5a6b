#pragma once
// A soldier's shooting: a reload countdown and the shot events that its presentation shows. The
// damage itself is dealt by the soldier; the action only tells when and reports the shot.

#include <memory>

#include "engine/core/event.h"
#include "game/army/base_action.h"
#include "game/army/unit_data.h"

class AttackAction : public BaseAction {
 public:
  // Added to the start delay a soldier asks for: the wait from switching on to the first shot.
  static constexpr float START_DELAY_MARGIN = 0.3f;

  // `data` may be null (no damage, no reload). `delayBetweenAttacks` is not used: shots follow
  // the record's reload.
  AttackAction(std::shared_ptr<UnitData> data, float startDelay, float delayBetweenAttacks);

  // Shooting is allowed and the reload has run out.
  bool IsEnabledShoot() const { return _allowShoot && _leftReload <= 0; }
  float LeftReload() const { return _leftReload; }
  // The soldier's record, when it is given a new one.
  void SetData(std::shared_ptr<UnitData> data) { _data = std::move(data); }

  // Counts the reload down; it may go below zero.
  void Tick(float deltaTime) override;
  // While switched on and reloaded: a shot event, then a new reload (reload / speed bonus).
  void TryAttack();
  // A shot event at the current target, if anyone listens; the reload is left as it is.
  void Attack(bool withAnim);

  // (target, damage, duration, withAnim): damage with the damage bonus, duration the reload with
  // the speed bonus; withAnim is false on every shot.
  engine::Sink<engine::Vector3, double, float, bool> OnStartAttack() { return _onStartAttack.AsSink(); }
  // The action has just been switched on and waits its start delay.
  engine::Sink<> OnPreStartAttack() { return _onPreStartAttack.AsSink(); }

 protected:
  void OnChangeEnabled(bool value) override;

 private:
  double Damage() const;
  float Duration() const;

  std::shared_ptr<UnitData> _data;
  bool _allowShoot = true;
  float _startDelay = 0;
  float _leftReload = 0;
  engine::Event<engine::Vector3, double, float, bool> _onStartAttack;
  engine::Event<> _onPreStartAttack;
};
