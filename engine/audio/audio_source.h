#pragma once
// Plays one clip at a time through the running engine's audio device. Volume, pitch and looping
// may change while it plays. A 3-D source (spatial blend above 0) follows its object: it fades
// with distance from the listener and pans by side. A source only plays while it is enabled on an
// active object: disabling or destroying it stops the sound.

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
  // 0 (the default) sounds the same wherever the object is; 1 is fully 3-D. Kept within 0..1.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  // A 3-D source is full within `minDistance` of the listener and silent from `maxDistance` on.
  float MinDistance() const { return _minDistance; }
  float MaxDistance() const { return _maxDistance; }
  // Ignored unless 0 < minDistance <= maxDistance.
  void SetDistances(float minDistance, float maxDistance);

  // Starts the clip from its beginning, stopping what this source played. Warns and does nothing
  // without a clip or while the source is disabled or its object inactive.
  void Play();
  void Stop();
  // False once the clip ended (without looping), the source was stopped or disabled.
  bool IsPlaying() const;
  // Seconds into the playing clip; 0 when nothing plays.
  float Time() const;

  // A playing 3-D source tells the device where it is now.
  void LateUpdate() override;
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
  float _spatialBlend = 0;
  float _minDistance = 1;
  float _maxDistance = 500;
  VoiceId _voice;
};

}  // namespace engine::audio
