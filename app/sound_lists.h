#pragma once
// The game's sound lists: the simple audio service's (its "click") and the sound controller's
// (shots, clicks, the win, the level-up, coins and the music loop). Clips are named by their files
// under assets/sounds/; the lengths stand in until the files' own are read.

#include <memory>

#include "framework/services/sound/sound_data.h"
#include "framework/services/sound/sounds_controller.h"

namespace corvath {

std::shared_ptr<const SoundsData> MakeSoundsData();
std::shared_ptr<const org::vandrel::framework::services::sound::SoundAssetData> MakeSoundAssetData();

}  // namespace corvath
