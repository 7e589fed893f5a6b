#include "game/army/weapon.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/army/weapon_effect.h"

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

void Weapon::OnDestroy() { _shots.DestroyIdle(); }

engine::Transform& Weapon::SpawnTransform() const {
  engine::GameObject* muzzle = _spawnTr.Get();
  return muzzle ? muzzle->GetTransform() : GetTransform();
}

void Weapon::MakePools() {
  _pooled = true;
  // Shots fly at the scene's top level; flashes sit at the muzzle and go with it. Empty at first,
  // so the first shots are made when fired, as unpooled ones would be.
  _shots = ObjectsPool<WeaponEffect>::NewInstance(0, _effectTemplate, Owner().GetScene());
  _flashes = ObjectsPool<MuzzleFlash>::NewInstance(0, _flashTemplate, &SpawnTransform().Owner());
  // Room for the shots and flashes in flight at once, so that taking them back allocates nothing.
  _shots.Reserve(POOL_ROOM);
  _flashes.Reserve(POOL_ROOM);
}

void Weapon::AddedEffect(engine::Vector3 /*startPos*/, engine::Vector3 endPos) {
  if (!_pooled) MakePools();
  // The pools log an unknown template or one without the pooled component.
  if (!_effectTemplate.empty())
    if (WeaponEffect* shot = _shots.Pop()) shot->Init(SpawnTransform(), endPos, this);
  engine::GameObject& muzzle = SpawnTransform().Owner();
  if (_flashTemplate.empty() || !muzzle.ActiveInHierarchy()) return;
  if (MuzzleFlash* flash = _flashes.Pop()) flash->Show(this);
}
