#pragma once
// The flash at a gun's muzzle for one shot: it ends LIFETIME seconds after it is shown, so a flash
// per shot never piles up. It goes back to the pool of the weapon that showed it, or destroys
// itself when it has none.

#include "engine/core/component.h"
#include "engine/core/handle.h"

class Weapon;

class MuzzleFlash : public engine::Component {
 public:
  // Seconds of scaled time.
  static constexpr float LIFETIME = 0.2f;

  // Counts the lifetime from now; `home` takes the flash back when it ends.
  void Show(engine::Handle<Weapon> home);

  void Update() override;

 private:
  double _age = 0;  // scaled seconds shown
  engine::Handle<Weapon> _home;
};
