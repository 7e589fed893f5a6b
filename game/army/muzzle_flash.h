#pragma once
// The flash at a gun's muzzle for one shot: it ends itself LIFETIME seconds after it starts, so a
// flash per shot never piles up.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MuzzleFlash : public engine::Component {
 public:
  // Seconds of scaled time.
  static constexpr float LIFETIME = 0.2f;

  void Start() override { Owner().Destroy(LIFETIME); }
};
