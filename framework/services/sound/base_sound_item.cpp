/*
 * Copies a sound's clip, loop, group and volume onto the AudioSource that Awake found, then starts
 * it; the 3-D form does the same before moving its own object under the target node.
 */
#include "framework/services/sound/base_sound_item.h"

#include "engine/core/game_object.h"
#include "framework/services/sound/sound_data.h"
#include "framework/services/sound/sounds_controller.h"

namespace org::vandrel::framework::services::sound {

void BaseSoundItem::Awake() { _audioSource = Owner().GetComponent<engine::audio::AudioSource>(); }

bool BaseSoundItem::IsPlaying() const {
  const engine::audio::AudioSource* source = _audioSource.Get();
  return source && source->IsPlaying();
}

void BaseSoundItem::Play(const SoundData& data, const std::string& group) {
  engine::audio::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->SetClip(data.Clip);
  source->SetLoop(data.Loop);
  source->SetOutputGroup(group);
  source->SetVolume(data.Volume);
  source->Play();
}

void Sound3DItem::Play(const SoundData& data, const std::string& group, engine::GameObject& parent) {
  BaseSoundItem::Play(data, group);
  Owner().SetParent(&parent, false);
  // Set after the new parent, because a local position counts from the parent.
  GetTransform().SetLocalPosition({0, 0, 0});
}

void Sound3DItem::OnDestroy() {
  // Without a live controller there is no list to leave.
  if (SoundsController* controller = SoundsController::Instance()) controller->Remove3DSound(this);
}

}  // namespace org::vandrel::framework::services::sound
