#pragma once
// The authored sound records: one sound by id, and the simple audio service's list of them with
// the template of its players. Shared by ServiceAudio and SoundsController.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

struct SoundData {
  std::string Id;
  engine::audio::AudioClipPtr Clip;
  bool Loop = false;
  // Counts as music (the music switch) rather than sound; ServiceAudio only.
  bool IsMusic = false;
  // Applied by the SoundsController's players, not by SoundItem.
  float Volume = 1.0f;
};

class SoundsData {
 public:
  SoundsData() = default;
  // `prefab` names a template whose root carries a SoundItem and its AudioSource.
  SoundsData(std::vector<SoundData> sounds, std::string prefab)
      : _sounds(std::move(sounds)), _prefab(std::move(prefab)) {}

  const std::vector<SoundData>& Sounds() const { return _sounds; }
  const std::string& Prefab() const { return _prefab; }

 private:
  std::vector<SoundData> _sounds;
  std::string _prefab;
};
