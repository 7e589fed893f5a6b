#pragma once
// A soldier's gun: it attaches itself under a node of the soldier's model (the hand) when it is
// made, and shows each shot by a shot effect that flies from its muzzle to the target, with a
// muzzle flash at the barrel's end. Shots and flashes are pooled: each comes back when it ends and
// is reused, so steady fire makes no new objects. Idle shots go with the weapon.

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/core/objects_pool.h"
#include "game/army/muzzle_flash.h"
#include "game/army/weapon_effect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Weapon : public engine::Component {
 public:
  // Shots (or flashes) of one gun in flight at once, with room to spare.
  static constexpr std::size_t POOL_ROOM = 8;

  struct Settings {
    engine::Handle<engine::GameObject> parent;   // the model's node to hold the gun; none: it stays put
    engine::Vector3 localPosition;               // within `parent`
    engine::Vector3 localAngle;                  // Euler degrees within `parent`
    std::string effectTemplate;                  // a template with a WeaponEffect: the shot
    engine::Handle<engine::GameObject> spawnTr;  // the muzzle; none: the weapon's own node
    std::string flashTemplate;                   // shown under the muzzle per shot; empty: none
  };

  Weapon();
  explicit Weapon(Settings settings);

  // A shot effect toward `endPos` from the muzzle, at the scene's top level; `startPos` is not
  // used. A muzzle flash as well while the gun is shown: a hidden one would keep its flashes
  // asleep, and they would pile up.
  void AddedEffect(engine::Vector3 startPos, engine::Vector3 endPos);

  // Where shots start.
  engine::Transform& SpawnTransform() const;

  // Called by a shot or flash of this weapon when it ends: it goes idle until the next shot.
  void TakeBack(WeaponEffect& shot) { _shots.Push(&shot); }
  void TakeBack(MuzzleFlash& flash) { _flashes.Push(&flash); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void MakePools();

  engine::Handle<engine::GameObject> _parent;
  engine::Vector3 _localPosition;
  engine::Vector3 _localAngle;
  std::string _effectTemplate;
  engine::Handle<engine::GameObject> _spawnTr;
  std::string _flashTemplate;
  bool _pooled = false;  // the pools are made at the first shot
  ObjectsPool<WeaponEffect> _shots;
  ObjectsPool<MuzzleFlash> _flashes;
};
