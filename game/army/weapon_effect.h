#pragma once
// One shot in flight: it leaves the muzzle, flies straight to the target at SPEED, pointing along
// its way, and ends on arrival, so shots never pile up: it goes back to the pool of the weapon that
// fired it, or destroys itself when it has none. The soldier has dealt the damage already; the shot
// only shows it.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

class Weapon;

class WeaponEffect : public engine::Component {
 public:
  // Units per second.
  static constexpr float SPEED = 100;

  // Starts the flight from where `spawnTr` is now to `endPos`. Given before the effect is
  // active, it flies from its first activation on. `home` takes the shot back when it lands.
  void Init(const engine::Transform& spawnTr, engine::Vector3 endPos, engine::Handle<Weapon> home = nullptr);

  engine::Vector3 StartPos() const { return _startPos; }
  engine::Vector3 EndPos() const { return _endPos; }

  void Start() override;
  void Update() override;

 private:
  void Launch();
  void Land();

  engine::Vector3 _startPos;
  engine::Vector3 _endPos;
  float _duration = 0;   // scaled seconds of the whole flight
  double _elapsed = 0;   // scaled seconds flown
  bool _launched = false;
  bool _flying = false;
  engine::Handle<Weapon> _home;
};
