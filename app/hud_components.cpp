#include "app/hud_components.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/model/user_data_controller.h"

namespace corvath {

void StageLabel::Start() {
  if (engine::ui::Text* text = _text.Get())
    text->SetText("STAGE " + std::to_string(org::vandrel::pellmoor::controllers::UserDataController::Instance().Stage()));
}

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
