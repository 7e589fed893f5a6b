/*
 * Drives a soldier's fight frame by frame: when the attack action allows a shot, damage goes
 * straight to the voxel cube, and the point the cube returns becomes both the action's target and
 * the direction to face. Awake makes the two actions, Start prepares the record and schedules the
 * wake-up, and Update does nothing until that has fired.
 */
#include "game/army/unit.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/core/log.h"
#include "game/army/skinned_mesh_renderer.h"
#include "game/model/value_multiplier_bonuses.h"
#include "game/stage/voxel_cube.h"

using org::vandrel::framework::Log;

// A null record is logged and leaves the present one in use. Before Awake there is no attack
// action to update; Awake then passes it the record stored here.
void Unit::InitData(std::shared_ptr<UnitData> data) {
  if (!data) {
    Log::E("Unit.InitData", "no stats record for " + Owner().Path());
    return;
  }
  _data = std::move(data);
  if (_attackAction) _attackAction->SetData(_data);
  GetTransform().SetLocalScale(_data->Scale);
}

void Unit::SetMaterial(std::shared_ptr<const engine::render::Material> material) {
  for (SkinnedMeshRenderer* renderer : Owner().GetComponentsInChildren<SkinnedMeshRenderer>(true))
    renderer->SetSharedMaterial(material);
}

void Unit::Awake() {
  _attackAction = std::make_unique<::AttackAction>(_data, START_DELAY, 0.0f);
  _stayAction = std::make_unique<::StayAction>();
}

void Unit::Start() {
  // Without a record there is nothing to shoot with: the soldier stays asleep.
  if (!_data) {
    Log::E("Unit.Start", "no stats record for " + Owner().Path());
    return;
  }
  // The record is shared, so for a plain UnitData this puts the levels back to 1 for every soldier
  // using it.
  _data->Init();
  _voxelCube = GetEngine().FindObjectOfType<VoxelCube>();
  Invoke(&Unit::UnSleep, GetEngine().GetRandom().Range(MIN_SLEEP_TIME, MAX_SLEEP_TIME));
}

void Unit::Update() {
  // Also protects the uses of _data below: without a record Start never schedules UnSleep.
  if (_isSleep) return;
  if (_attackAction->IsEnabledShoot()) {
    if (_voxelCube && _voxelCube->IsAlive()) {
      const double damage = _data->Damage() * static_cast<double>(ValueMultiplierBonuses::Damage());
      const engine::Vector3 pos = _voxelCube->DamageVoxel(damage, GetTransform().Position(), false);
      Attack(pos);
      _attackAction->TryAttack();
    } else {
      Stay();
    }
  }
  // Ticking follows the shot check, so this frame's time counts only from the next check on.
  const float deltaTime = GetTime().DeltaTime();
  _stayAction->Tick(deltaTime);
  _attackAction->Tick(deltaTime);
}

void Unit::Attack(engine::Vector3 pos) {
  _stayAction->SetEnabled(false);
  _attackAction->SetTarget(pos);
  _attackAction->SetEnabled(true);
  LookToTarget(pos);
}

void Unit::Stay() {
  _attackAction->SetEnabled(false);
  _stayAction->SetEnabled(true);
}

void Unit::LookToTarget(engine::Vector3 pos) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 own = transform.Position();
  const engine::Vector3 direction{pos.x - own.x, 0, pos.z - own.z};
  // A hit straight below or above gives no direction to face: keep the current one.
  if (direction.SqrLength() < 1e-12f) return;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
  // The extra yaw turns about the world's up axis after facing: a facing of 90 degrees with an
  // angle of 10 ends at 100.
  transform.SetRotation(engine::Quaternion::AngleAxis(_angleToTargetAttack, engine::Vector3::Up()) * facing);
}
