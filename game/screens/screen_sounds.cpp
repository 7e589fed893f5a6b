/*
 * Sends the screens' sounds to the run's SoundsController, looked up afresh on each call, so a
 * call made without a controller is simply dropped. Click sounds take another way: a component on
 * the button carries the sound's id.
 */
#include "game/screens/screen_sounds.h"

#include "engine/core/game_object.h"
#include "framework/services/sound/sound_ui_click_item.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::corvath::screen_sounds {

using framework::services::sound::AudioGroup;
using framework::services::sound::SoundsController;
using framework::services::sound::SoundUIClickItem;

void AddClickSound(engine::GameObject& button) { button.AddComponent<SoundUIClickItem>(UI_CLICK); }

void PlayUi(const char* id) {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->PlaySound2D(id, AudioGroup::UI);
}

void PlayCoin() {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->PlaySound2D(COIN, AudioGroup::GAME);
}

void PlayMusic() {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->PlayMusic(MUSIC);
}

// Switches the heard group and plays nothing itself; HearGame is the way back, so a caller pairs
// the two.
void HearMenus() {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->ChangeSoundsState(AudioGroup::UI);
}

void HearGame() {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->ChangeSoundsState(AudioGroup::GAME);
}

}  // namespace org::vandrel::corvath::screen_sounds
