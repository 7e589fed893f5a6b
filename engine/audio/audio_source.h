#pragma once
// Plays one clip at a time through the running engine's audio device. Volume, pitch and looping
// may change while it plays. A source only plays while it is enabled on an active object: disabling
// or destroying it stops the sound.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr clip) : _clip(std::move(clip)) {}

  // Null for none. A new clip takes effect at the next Play; the one playing goes on.
  const AudioClipPtr& Clip() const { return _clip; }
  void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
  float Volume() const { return _volume; }
  // Kept within 0..1.
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  // Kept within -3..3 (a negative pitch plays as fast as its size); a non-finite value is ignored.
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  // The mixer group the sound goes to; empty for the master output.
  const std::string& OutputGroup() const { return _outputGroup; }
  void SetOutputGroup(std::string group);

  // Starts the clip from its beginning, stopping what this source played. Warns and does nothing
  // without a clip or while the source is disabled or its object inactive.
  void Play();
  void Stop();
  // False once the clip ended (without looping), the source was stopped or disabled.
  bool IsPlaying() const;
  // Seconds into the playing clip; 0 when nothing plays.
  float Time() const;

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  VoiceSettings Settings() const;
  void Push();

  AudioClipPtr _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  std::string _outputGroup;
  VoiceId _voice;
};

}  // namespace engine::audio
