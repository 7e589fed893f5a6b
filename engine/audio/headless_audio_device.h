#pragma once
// A device that plays nothing aloud but keeps time: each voice runs through its clip at its pitch
// and ends by itself when the clip is over (or starts over when it loops), so sources answer
// IsPlaying as they would with sound. Tests read what was played.

#include <cstdint>
#include <map>

#include "engine/audio/audio_device.h"

namespace engine::audio {

class HeadlessAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    VoiceSettings settings;
    float time = 0;  // seconds into the clip
  };

  VoiceId Play(const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;
  void Advance(float seconds) override;

  // The playing voice, or null.
  const Voice* FindVoice(VoiceId voice) const;
  // The playing voices by id.
  const std::map<std::uint32_t, Voice>& Voices() const { return _voices; }
  std::size_t PlayingCount() const { return _voices.size(); }
  // Every Play that started a voice, since the device was made.
  int StartedCount() const { return _started; }
  // The settings of the last voice started (null clip before any).
  const VoiceSettings& LastStarted() const { return _lastStarted; }

 private:
  std::map<std::uint32_t, Voice> _voices;
  std::uint32_t _nextId = 1;
  int _started = 0;
  VoiceSettings _lastStarted;
};

}  // namespace engine::audio
