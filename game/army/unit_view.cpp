#include "game/army/unit_view.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/army/shot_sound.h"
#include "game/army/soldier_animation.h"
#include "game/army/unit.h"
#include "game/army/weapon.h"

UnitView::UnitView() : UnitView(Settings{}) {}

UnitView::UnitView(Settings settings)
    : _attackNumber(settings.attackNumber),
      _animationClipAttack(settings.animationClipAttack),
      _minAnimAttackScale(settings.minAnimAttackScale) {}

void UnitView::Awake() {
  _unit = Owner().GetComponentInParent<Unit>();
  _animator = Owner().GetComponent<engine::anim::Animator>();
  if (_animator) _animator->SetInteger(SoldierAnimation::ATTACK_NUMBER, _attackNumber);
  _weapon = Owner().GetComponentInChildren<Weapon>();
  if (!_unit) return;
  // Bound weakly to the view; they end with it, so nothing unsubscribes.
  if (::AttackAction* attack = _unit->AttackAction()) {
    attack->OnStartAttack().Subscribe(engine::Callback<void(engine::Vector3, double, float, bool)>::Bind(this, &UnitView::OnStartAttack));
    attack->OnPreStartAttack().Subscribe(engine::Action::Bind(this, &UnitView::OnPreStartAttack));
  }
  if (::StayAction* stay = _unit->StayAction()) stay->OnStay().Subscribe(engine::Action::Bind(this, &UnitView::OnStay));
}

void UnitView::OnEnable() {
  // A re-enabled animator starts over; the stance is set again for it.
  if (_animator) _animator->SetInteger(SoldierAnimation::ATTACK_NUMBER, _attackNumber);
}

float UnitView::AttackSpeed(float duration) const {
  if (!(duration > 0) || !(_animationClipAttack > 0)) return _minAnimAttackScale;
  return std::max(_minAnimAttackScale, _animationClipAttack / duration * ATTACK_SPEED_MARGIN);
}

void UnitView::OnStartAttack(engine::Vector3 target, double damage, float duration, bool /*withAnim*/) {
  if (_animator) {
    // Reset first, so a shot that comes while the last attack still plays starts it over.
    _animator->ResetTrigger(SoldierAnimation::ATTACK);
    _animator->SetTrigger(SoldierAnimation::ATTACK);
    // Made once: the name is too long for a string's inline buffer, and this runs every shot.
    static const std::string multiplier = SoldierAnimation::ATTACK_MULTIPLIER;
    _animator->SetFloat(multiplier, AttackSpeed(duration));
  }
  Attack(target, damage);
}

void UnitView::OnPreStartAttack() {
  if (_animator) _animator->SetTrigger(SoldierAnimation::PRE_ATTACK);
}

void UnitView::OnStay() {
  if (_animator) _animator->SetTrigger(SoldierAnimation::STAY);
}

void UnitView::Attack(engine::Vector3 targetPos, double /*damage*/) {
  if (Weapon* weapon = _weapon.Get()) weapon->AddedEffect(GetTransform().Position(), targetPos);
  org::vandrel::corvath::PlayShotSound(Owner());
}
