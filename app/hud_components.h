#pragma once
// Small components of the game scene's screen that stand in for the top bar until it exists.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/army/players_spawner.h"
#include "game/army/tap_shoot.h"
#include "game/army/unit.h"

namespace corvath {

// The stage number at the top of the screen.
class StageLabel : public engine::Component {
 public:
  explicit StageLabel(engine::Handle<engine::ui::Text> text) : _text(std::move(text)) {}

  void Start() override;

 private:
  engine::Handle<engine::ui::Text> _text;
};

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
