#pragma once
// Small components of the game scene's screen.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/army/players_spawner.h"
#include "game/army/tap_shoot.h"
#include "game/army/unit.h"

namespace corvath {

// Taps fire the extra soldier once it is shown; until then the ring's first soldier, so that a tap
// always has a visible shooter.
class TapShooterChoice : public engine::Component {
 public:
  TapShooterChoice(engine::Handle<TapShoot> tap, engine::Handle<Unit> extra, engine::Handle<PlayersSpawner> ring)
      : _tap(std::move(tap)), _extra(std::move(extra)), _ring(std::move(ring)) {}

  void LateUpdate() override;

 private:
  engine::Handle<TapShoot> _tap;
  engine::Handle<Unit> _extra;
  engine::Handle<PlayersSpawner> _ring;
};

}  // namespace corvath
