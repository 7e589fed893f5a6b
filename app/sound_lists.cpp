#include "app/sound_lists.h"

#include <string>

#include "engine/audio/audio_clip_loader.h"
#include "framework/services/sound/sound_templates.h"
#include "game/army/shot_sound.h"
#include "game/screens/screen_sounds.h"

namespace corvath {

namespace {

using org::vandrel::corvath::SHOT_SOUNDS;
namespace screen_sounds = org::vandrel::corvath::screen_sounds;

// `file` is the clip's name under assets/sounds; a missing or broken one is logged and plays silent.
SoundData Sound(const std::string& id, const std::string& file, float volume = 1, bool loop = false) {
  return {.Id = id, .Clip = engine::audio::LoadAudioClip("sounds/" + file + ".ogg"), .Loop = loop, .Volume = volume};
}

}  // namespace

std::shared_ptr<const SoundsData> MakeSoundsData() {
  return std::make_shared<const SoundsData>(std::vector<SoundData>{Sound("click", "click")}, SOUND_ITEM_TEMPLATE);
}

std::shared_ptr<const org::vandrel::framework::services::sound::SoundAssetData> MakeSoundAssetData() {
  using org::vandrel::framework::services::sound::SoundAssetData;
  // Shots are many and quiet; the music sits under everything.
  return std::make_shared<const SoundAssetData>(SoundAssetData{{
      Sound(SHOT_SOUNDS[0], SHOT_SOUNDS[0], 0.45f),
      Sound(SHOT_SOUNDS[1], SHOT_SOUNDS[1], 0.45f),
      Sound(SHOT_SOUNDS[2], SHOT_SOUNDS[2], 0.45f),
      Sound(screen_sounds::UI_CLICK, "click", 0.8f),
      Sound(screen_sounds::FIREWORK, "firework"),
      Sound(screen_sounds::LEVEL_UP, "level_up"),
      Sound(screen_sounds::COIN, "coin", 0.5f),
      Sound(screen_sounds::MUSIC, "music_loop", 0.6f, true),
  }});
}

}  // namespace corvath
