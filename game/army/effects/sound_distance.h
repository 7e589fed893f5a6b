#pragma once
// A sound that fades with the distance to a listening point: full at the point, silent from 20
// units on, with a slightly random pitch so that repeats do not sound the same.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class SoundDistance : public engine::Component {
 public:
  static constexpr float SILENT_DISTANCE = 20;

  engine::audio::AudioClipPtr clip;
  engine::Vector3 targetPosition;
  float koefVolume = 1;

  // Its audio source is not playing (true without one).
  bool IsFree() const;
  // Plays the clip on its own audio source, at the volume for its distance from targetPosition;
  // nothing when that volume is 0 or there is no source or clip.
  void Play();
};
