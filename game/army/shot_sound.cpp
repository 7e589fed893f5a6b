/*
 * Plays one shot variant at the soldier, or drops the shot when enough 3D sounds are already
 * playing.
 */
#include "game/army/shot_sound.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::corvath {

using framework::services::sound::AudioGroup;
using framework::services::sound::SoundsController;

void PlayShotSound(engine::GameObject& soldier) {
  SoundsController* sounds = SoundsController::Instance();
  if (!sounds || sounds->Playing3DCount() >= static_cast<std::size_t>(MAX_SHOT_SOUNDS)) return;
  const auto frame = static_cast<std::size_t>(soldier.GetEngine().GetTime().FrameCount());
  // Frame 7 gives 7 % 3 = 1, "shot_2"; soldiers that fire in the same frame share a variant.
  sounds->PlaySound3D(SHOT_SOUNDS[frame % std::size(SHOT_SOUNDS)], AudioGroup::GAME, soldier);
}

}  // namespace org::vandrel::corvath
