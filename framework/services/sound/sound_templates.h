#pragma once
// The player templates of both sound services: an AudioSource with a SoundItem
// (SOUND_ITEM_TEMPLATE, for ServiceAudio), a Sound2DItem or a Sound3DItem (for SoundsController).
//
//   RegisterSoundTemplates(engine.GetTemplates());  // once, before the first play

#include "engine/core/templates.h"

inline constexpr const char* SOUND_ITEM_TEMPLATE = "SoundItem";

namespace org::vandrel::framework::services::sound {

// A 3-D player is at full volume within this many world units of the listener and silent from the
// second on.
inline constexpr float SOUND_3D_FULL_DISTANCE = 25;
inline constexpr float SOUND_3D_SILENT_DISTANCE = 120;

// Registering again replaces them.
void RegisterSoundTemplates(engine::Templates& templates);

}  // namespace org::vandrel::framework::services::sound
