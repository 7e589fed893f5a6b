/*
 * Looks groups up by linear search, by parameter to set or read a level and by name for the gain,
 * so the first match wins among duplicates.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace engine::audio {

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  if (!std::isfinite(decibels)) return false;
  for (Group& group : _groups) {
    // Without the empty test, an empty parameter name would match groups that expose none.
    if (!group.volumeParameter.empty() && group.volumeParameter == parameter) {
      group.decibels = decibels;
      return true;
    }
  }
  return false;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  for (const Group& group : _groups) {
    if (!group.volumeParameter.empty() && group.volumeParameter == parameter) {
      decibels = group.decibels;
      return true;
    }
  }
  return false;
}

float AudioMixer::GroupGain(const std::string& name) const {
  for (const Group& group : _groups) {
    if (group.name != name) continue;
    if (group.decibels <= SILENCE_DECIBELS) return 0;
    // Amplitude scale: 0 dB gives 1, -20 dB gives 0.1.
    return std::pow(10.0f, group.decibels / 20);
  }
  return 1;
}

}  // namespace engine::audio
