#include "app/sound_lists.h"

#include <string>

#include "framework/services/sound/sound_templates.h"
#include "game/army/shot_sound.h"
#include "game/screens/screen_sounds.h"

namespace corvath {

namespace {

using org::vandrel::corvath::SHOT_SOUNDS;
namespace screen_sounds = org::vandrel::corvath::screen_sounds;

SoundData Sound(const std::string& id, float seconds, float volume = 1, bool loop = false) {
  return {.Id = id, .Clip = engine::audio::MakeAudioClip("assets/sounds/" + id + ".ogg", seconds), .Loop = loop,
          .Volume = volume};
}

}  // namespace

std::shared_ptr<const SoundsData> MakeSoundsData() {
  return std::make_shared<const SoundsData>(std::vector<SoundData>{Sound("click", 0.1f)}, SOUND_ITEM_TEMPLATE);
}

std::shared_ptr<const org::vandrel::framework::services::sound::SoundAssetData> MakeSoundAssetData() {
  using org::vandrel::framework::services::sound::SoundAssetData;
  // Shots are many and quiet; the music sits under everything.
  return std::make_shared<const SoundAssetData>(SoundAssetData{{
      Sound(SHOT_SOUNDS[0], 0.25f, 0.45f),
      Sound(SHOT_SOUNDS[1], 0.25f, 0.45f),
      Sound(SHOT_SOUNDS[2], 0.25f, 0.45f),
      Sound(screen_sounds::UI_CLICK, 0.1f, 0.8f),
      Sound(screen_sounds::FIREWORK, 1.5f),
      Sound(screen_sounds::LEVEL_UP, 1.2f),
      Sound(screen_sounds::COIN, 0.15f, 0.5f),
      Sound(screen_sounds::MUSIC, 60, 0.6f, true),
  }});
}

}  // namespace corvath
