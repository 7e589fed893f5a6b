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

// Fully 3-D, and full within a stage's reach of the camera, which stands well back from the
// soldiers: the nearer side of the ring sounds louder and to its side, the far side softer.
void Build3DPlayer(engine::GameObject& root) {
  auto& source = root.AddComponent<engine::audio::AudioSource>();
  source.SetSpatialBlend(1);
  source.SetDistances(SOUND_3D_FULL_DISTANCE, SOUND_3D_SILENT_DISTANCE);
  root.AddComponent<Sound3DItem>();
}

}  // namespace

void RegisterSoundTemplates(engine::Templates& templates) {
  templates.Register(SOUND_ITEM_TEMPLATE, BuildPlayer<SoundItem>);
  templates.Register(SOUND_2D_ITEM_TEMPLATE, BuildPlayer<Sound2DItem>);
  templates.Register(SOUND_3D_ITEM_TEMPLATE, Build3DPlayer);
}

}  // namespace org::vandrel::framework::services::sound
