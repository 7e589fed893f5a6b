#pragma once
// The player templates of both sound services: an AudioSource with a SoundItem
// (SOUND_ITEM_TEMPLATE, for ServiceAudio), a Sound2DItem or a Sound3DItem (for SoundsController).
//
//   RegisterSoundTemplates(engine.GetTemplates());  // once, before the first play

#include "engine/core/templates.h"

inline constexpr const char* SOUND_ITEM_TEMPLATE = "SoundItem";

namespace org::vandrel::framework::services::sound {

// Registering again replaces them.
void RegisterSoundTemplates(engine::Templates& templates);

}  // namespace org::vandrel::framework::services::sound
