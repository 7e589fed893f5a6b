#include "framework/services/sound/sound_templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "framework/services/sound/base_sound_item.h"
#include "framework/services/sound/sound_item.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::framework::services::sound {

namespace {

// The source first: the player finds it when it wakes.
template <class Item>
void BuildPlayer(engine::GameObject& root) {
  root.AddComponent<engine::audio::AudioSource>();
  root.AddComponent<Item>();
}

}  // namespace

void RegisterSoundTemplates(engine::Templates& templates) {
  templates.Register(SOUND_ITEM_TEMPLATE, BuildPlayer<SoundItem>);
  templates.Register(SOUND_2D_ITEM_TEMPLATE, BuildPlayer<Sound2DItem>);
  templates.Register(SOUND_3D_ITEM_TEMPLATE, BuildPlayer<Sound3DItem>);
}

}  // namespace org::vandrel::framework::services::sound
