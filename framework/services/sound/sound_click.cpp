/*
 * Reacts to the pointer press itself, not the release, and asks for pitch 1.
 */
#include "framework/services/sound/sound_click.h"

#include "framework/services/sound/service_audio.h"

void SoundClick::OnPointerDown(const engine::ui::PointerEventData& /*data*/) {
  org::vandrel::framework::services::ServiceAudio::Instance().PlaySound("click", 1);
}
