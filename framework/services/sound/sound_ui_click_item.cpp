/*
 * Sends each click to two independent services: the sound needs a non-empty id and a live
 * controller, while the vibration is requested even when either is lacking.
 */
#include "framework/services/sound/sound_ui_click_item.h"

#include "framework/services/sound/service_audio.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::framework::services::sound {

void SoundUIClickItem::OnPointerClick(const engine::ui::PointerEventData& /*data*/) {
  SoundsController* controller = SoundsController::Instance();
  if (!_soundId.empty() && controller) controller->PlaySound2D(_soundId, AudioGroup::UI);
  ServiceAudio::Instance().Vibration(VibrationType::LIGHT);
}

}  // namespace org::vandrel::framework::services::sound
