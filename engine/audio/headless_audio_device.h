#pragma once
// A device that plays nothing aloud but mixes all the same, inline as the frames pass: each voice
// runs through its clip at its pitch and ends by itself when the clip is over (or starts over when
// it loops), so sources answer IsPlaying as they would with sound. Tests read what was played and
// how loud the last frame was.

#include <string>
#include <vector>

#include "engine/audio/mixing_audio_device.h"

namespace engine::audio {

class HeadlessAudioDevice final : public MixingAudioDevice {
 public:
  // A low rate by default: headless runs only keep time and levels, and simulate hours fast.
  explicit HeadlessAudioDevice(int outputRate = 8000) : MixingAudioDevice(outputRate) {}

  // Mixes `seconds` of sound, then forgets the voices that ended.
  void Advance(float seconds) override;

  // The highest absolute sample mixed during the last Advance: per output channel (0 left,
  // 1 right), and of the loudest voice in a group ("" for the master output; 0 for a group never
  // played).
  float ChannelPeak(int channel) const { return Mixer().ChannelPeak(channel); }
  float GroupPeak(const std::string& group) const;
  // Voices the mixer holds now (at most VoiceMixer::MAX_VOICES).
  int MixingCount() const { return Mixer().ActiveVoices(); }

 private:
  std::vector<float> _buffer;
  double _owed = 0;  // output frames not yet mixed, below one
};

}  // namespace engine::audio
