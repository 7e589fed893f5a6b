#pragma once
// The presentation of a soldier on its animated model: it plays the soldier's action events on the
// animator of its own object ("preAttack" when the soldier takes aim, "attack" on each shot, "stay"
// when it idles) and has the soldier's Weapon, found among its children, show each shot. The attack
// animation is sped up to fit inside the reload. Nothing here touches the game: the soldier deals
// its damage itself.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class Unit;
class Weapon;

class UnitView : public engine::Component {
 public:
  // A clip longer than the reload is sped up to take 1 / ATTACK_SPEED_MARGIN of it, so the
  // soldier is back in aim before its next shot.
  static constexpr float ATTACK_SPEED_MARGIN = 1.2f;

  struct Settings {
    int attackNumber = 0;               // which attack stance the model plays
    float animationClipAttack = 1;      // seconds of the attack clip at speed 1
    float minAnimAttackScale = 1;       // lowest attack animation speed factor
  };

  UnitView();
  explicit UnitView(Settings settings);

  // Handlers of the soldier's actions, subscribed when the view wakes.
  // `duration` is the soldier's current reload; `damage` and `withAnim` are not shown.
  void OnStartAttack(engine::Vector3 target, double damage, float duration, bool withAnim);
  void OnPreStartAttack();
  void OnStay();
  // Shows one shot toward `targetPos` with the weapon, if there is one.
  void Attack(engine::Vector3 targetPos, double damage);

  // The attack speed factor for a shot every `duration` seconds.
  float AttackSpeed(float duration) const;

  void Awake() override;
  void OnEnable() override;

 private:
  int _attackNumber = 0;
  float _animationClipAttack = 1;
  float _minAnimAttackScale = 1;
  // Found when the view wakes; empty when missing.
  engine::Handle<engine::anim::Animator> _animator;
  engine::Handle<Unit> _unit;
  engine::Handle<Weapon> _weapon;
};
