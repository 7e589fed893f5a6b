/*
 * Restarts the age at each Show, so one flash can serve many shots, and ends the flash from
 * Update.
 */
#include "game/army/muzzle_flash.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/army/weapon.h"

void MuzzleFlash::Show(engine::Handle<Weapon> home) {
  _age = 0;
  _home = std::move(home);
}

void MuzzleFlash::Update() {
  _age += GetTime().DeltaTime();
  if (_age < LIFETIME) return;
  // Looked up only now, because the weapon may have gone while the flash was showing.
  if (Weapon* home = _home.Get()) home->TakeBack(*this);
  else Owner().Destroy();
}
