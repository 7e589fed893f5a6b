/*
 * Plays one sound record at a time on the source that Awake caches. Without that source Play
 * reports an error and returns early, leaving the object's activity and IsMusic as they were.
 */
#include "framework/services/sound/sound_item.h"

#include "engine/core/game_object.h"
#include "framework/core/log.h"
#include "framework/services/sound/sound_data.h"

using org::vandrel::framework::Log;

void SoundItem::Awake() { _audioSource = Owner().GetComponent<engine::audio::AudioSource>(); }

void SoundItem::Play(const SoundData& data, float pitch) {
  engine::audio::AudioSource* source = _audioSource.Get();
  if (!source) {
    Log::E("SoundItem.Play", "Audio source is null");
    return;
  }
  Owner().SetActive(true);
  IsMusic = data.IsMusic;
  // Read before the new play starts: three overlapping plays from 1 give 1, 1.003 and 1.006.
  if (source->IsPlaying()) pitch = source->Pitch() + REPEAT_PITCH_STEP;
  source->SetClip(data.Clip);
  source->SetLoop(data.Loop);
  source->SetPitch(pitch);
  source->Play();
}

void SoundItem::Stop() {
  engine::audio::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->Stop();
  Owner().SetActive(false);
}
