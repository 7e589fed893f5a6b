#pragma once
// A soldier in the ring around the voxel cube. It wakes a random 0.1 to 2 s after it starts, then
// shoots the cube on its own whenever its reload has run out, turning to the voxel it hit; once
// the cube is gone it idles. Exactly one of its two actions is on once it has started fighting.
// Its presentation listens to the actions' events.

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/army/attack_action.h"
#include "game/army/stay_action.h"
#include "game/army/unit_data.h"
#include "game/stage/cube_shooter.h"

class VoxelCube;

class Unit : public CubeShooter {
 public:
  // The soldier asks this of its attack action; with the action's own margin it waits 0.4 s from
  // switching on to its first shot.
  static constexpr float START_DELAY = 0.1f;
  // The window of the wake-up after start, seconds of scaled time.
  static constexpr float MIN_SLEEP_TIME = 0.1f;
  static constexpr float MAX_SLEEP_TIME = 2.0f;

  struct Settings {
    std::shared_ptr<UnitData> data;  // shared with the other soldiers of its template
    float angleToTargetAttack = 0;   // degrees of yaw added after facing the target
  };

  Unit() = default;
  explicit Unit(Settings settings) : _data(std::move(settings.data)), _angleToTargetAttack(settings.angleToTargetAttack) {}

  // Made when the soldier is created (Awake); null before.
  ::AttackAction* AttackAction() const { return _attackAction.get(); }
  ::StayAction* StayAction() const { return _stayAction.get(); }
  // May be null.
  UnitData* Data() const { return _data.get(); }

  // A new record (also for the attack action's shot events) and its scale on all three axes.
  void InitData(std::shared_ptr<UnitData> data);
  // Gives `material` to every skinned model under the soldier, inactive ones included.
  void SetMaterial(std::shared_ptr<const engine::render::Material> material);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UnSleep() { _isSleep = false; }
  void Attack(engine::Vector3 pos);
  void Stay();
  void LookToTarget(engine::Vector3 pos);

  std::shared_ptr<UnitData> _data;
  float _angleToTargetAttack = 0;
  std::unique_ptr<::AttackAction> _attackAction;
  std::unique_ptr<::StayAction> _stayAction;
  engine::Handle<VoxelCube> _voxelCube;
  bool _isSleep = true;
};

// Marks the player's soldiers.
class UserUnit : public Unit {
 public:
  using Unit::Unit;
};
