/*
 * Chooses the tap area's unit anew in each late update, leaving it null when the fallback finds
 * none, and sets it only on a change.
 */
#include "app/hud_components.h"

#include "engine/core/game_object.h"

namespace corvath {

void TapShooterChoice::LateUpdate() {
  TapShoot* tap = _tap.Get();
  if (!tap) return;
  Unit* chosen = _extra.Get();
  if (!chosen || !chosen->Owner().ActiveInHierarchy()) {
    PlayersSpawner* ring = _ring.Get();
    engine::GameObject* first = ring ? ring->Player(0) : nullptr;
    chosen = first ? first->GetComponent<Unit>() : nullptr;
  }
  if (chosen != tap->GetUnit()) tap->SetUnit(chosen);
}

}  // namespace corvath
