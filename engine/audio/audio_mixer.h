#pragma once
// Output groups whose levels are set in decibels through named exposed parameters ("musicVolume"
// sets the "Music" group, say). Sources name the group they play into (AudioSource::SetOutputGroup);
// the device reads each group's gain when it mixes. -80 dB and below is silence.

#include <string>
#include <vector>

namespace engine::audio {

class AudioMixer {
 public:
  static constexpr float SILENCE_DECIBELS = -80;

  struct Group {
    std::string name;             // what sources name as their output group
    std::string volumeParameter;  // the exposed parameter that sets its level; empty for none
    float decibels = 0;
  };

  AudioMixer() = default;
  explicit AudioMixer(std::vector<Group> groups) : _groups(std::move(groups)) {}

  // False, changing nothing, for an unknown parameter or a value that is not a finite number.
  bool SetFloat(const std::string& parameter, float decibels);
  // False, leaving `decibels` as it was, for an unknown parameter.
  bool GetFloat(const std::string& parameter, float& decibels) const;

  // The group's gain as a factor (0 at or below silence); 1 for an unknown or empty group name
  // (the master output).
  float GroupGain(const std::string& group) const;
  const std::vector<Group>& Groups() const { return _groups; }

 private:
  std::vector<Group> _groups;
};

}  // namespace engine::audio
