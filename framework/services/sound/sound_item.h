#pragma once
// The simple audio service's player of one sound id: it plays on the AudioSource of its own
// object. A repeat while the sound still plays goes 0.003 higher than the one before, so a burst
// of the same sound rises a little instead of stuttering at one pitch.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

struct SoundData;

class SoundItem : public engine::Component {
 public:
  static constexpr float REPEAT_PITCH_STEP = 0.003f;

  // Plays `data` from its beginning; `pitch` is ignored while the last play still sounds.
  void Play(const SoundData& data, float pitch);
  // Stops and deactivates the player.
  void Stop();

  // The kind of the last sound played: which switch of ServiceAudio governs this player.
  bool IsMusic = false;

  // Finds the audio source on its own object.
  void Awake() override;

 private:
  engine::Handle<engine::audio::AudioSource> _audioSource;
};
