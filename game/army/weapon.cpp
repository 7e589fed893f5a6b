#include "game/army/weapon.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "game/army/weapon_effect.h"

using org::vandrel::framework::Log;

Weapon::Weapon() : Weapon(Settings{}) {}

Weapon::Weapon(Settings settings)
    : _parent(std::move(settings.parent)),
      _localPosition(settings.localPosition),
      _localAngle(settings.localAngle),
      _effectTemplate(std::move(settings.effectTemplate)),
      _spawnTr(std::move(settings.spawnTr)),
      _flashTemplate(std::move(settings.flashTemplate)) {}

void Weapon::Awake() {
  if (engine::GameObject* parent = _parent.Get()) Owner().SetParent(parent, false);
  GetTransform().SetLocalPosition(_localPosition);
  GetTransform().SetLocalEulerAngles(_localAngle);
}

engine::Transform& Weapon::SpawnTransform() const {
  engine::GameObject* muzzle = _spawnTr.Get();
  return muzzle ? muzzle->GetTransform() : GetTransform();
}

void Weapon::AddedEffect(engine::Vector3 /*startPos*/, engine::Vector3 endPos) {
  engine::Templates& templates = GetEngine().GetTemplates();
  if (!_effectTemplate.empty()) {
    // Instantiate logs an unknown name itself.
    if (engine::GameObject* shot = templates.Instantiate(_effectTemplate, Owner().GetScene())) {
      if (WeaponEffect* effect = shot->GetComponent<WeaponEffect>()) {
        effect->Init(SpawnTransform(), endPos);
      } else {
        Log::E("Weapon.AddedEffect", "template '" + _effectTemplate + "' has no WeaponEffect");
        shot->Destroy();
      }
    }
  }
  engine::GameObject& muzzle = SpawnTransform().Owner();
  if (!_flashTemplate.empty() && muzzle.ActiveInHierarchy()) templates.Instantiate(_flashTemplate, &muzzle);
}
