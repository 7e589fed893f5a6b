/*
 * Works out volume and pitch anew for each Play and hands them to the object's audio source;
 * distance changes during playback have no effect here.
 */
#include "game/army/effects/sound_distance.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

using engine::audio::AudioSource;

namespace {

// The pitch varies by up to a tenth either way, in thousandths.
constexpr int PITCH_STEPS_MIN = -100, PITCH_STEPS_END = 100;

}  // namespace

bool SoundDistance::IsFree() const {
  const AudioSource* source = Owner().GetComponent<AudioSource>();
  return !source || !source->IsPlaying();
}

void SoundDistance::Play() {
  AudioSource* source = Owner().GetComponent<AudioSource>();
  if (!source || !clip) return;
  const float distance = engine::Vector3::Distance(targetPosition, GetTransform().Position());
  // Falls off linearly: at distance 5 it is 0.75 of koefVolume, and max keeps it from going
  // negative beyond the silent distance.
  const float volume = koefVolume * std::max(0.0f, 1 - distance / SILENT_DISTANCE);
  // Written as a negation so that a NaN volume is turned away too.
  if (!(volume > 0)) return;
  source->SetVolume(volume);
  source->SetClip(clip);
  source->SetPitch(1 + static_cast<float>(GetEngine().GetRandom().Range(PITCH_STEPS_MIN, PITCH_STEPS_END)) / 1000);
  source->Play();
}
